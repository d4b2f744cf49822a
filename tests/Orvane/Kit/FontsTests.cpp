/*
 * Registers fonts through Lumora from temporary folders and checks how the Fonts folder is found
 * from the executable's place. One usable system font is read into memory before the tests and
 * written out under the names that each row asks for, so file names and places vary while the data
 * stays valid. If the system has no such font, initTestCase skips and Qt Test skips the other
 * tests with it. The last test uses the kit's own built fonts instead and looks up their family
 * names.
 */
#include "Kit/Lumora.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;

namespace {

// Any TrueType file the system has; the tests copy it under the names they need.
QString systemTrueTypeFont() {
  const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("fonts"),
                                                        QStandardPaths::LocateDirectory);
  for (const QString& folder : folders) {
    QDirIterator files(folder, {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      // Loading the file is the real check, since a name ending in ".ttf" does not prove that Qt
      // can use it. It is unregistered at once, so the search leaves no font behind in the
      // process.
      const int id = QFontDatabase::addApplicationFont(path);
      if (id < 0) continue;
      QFontDatabase::removeApplicationFont(id);
      return path;
    }
  }
  // An empty path tells initTestCase to skip.
  return {};
}

// False if the file cannot be opened or fewer bytes were taken than given, so a half-written font
// does not pass for a good one.
bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class FontsTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void registersFilesWhoseExtensionIsTtf_data();
  void registersFilesWhoseExtensionIsTtf();
  void missingFolderIsSilent_data();
  void missingFolderIsSilent();
  void fontsFolderIsFoundFromTheExecutable_data();
  void fontsFolderIsFoundFromTheExecutable();
  void kitFontsRegisterUnderTheirNames();

private:
  // The bytes of the system font, filled once by initTestCase and only read afterwards.
  QByteArray font_;
};

void FontsTests::initTestCase() {
  const QString path = systemTrueTypeFont();
  if (path.isEmpty()) QSKIP("no TrueType font on this system to copy");
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  font_ = file.readAll();
}

// Files in "fonts" get real font data, files in "others" get plain text, and "expected" holds bare
// file names.
void FontsTests::registersFilesWhoseExtensionIsTtf_data() {
  QTest::addColumn<QStringList>("fonts");
  QTest::addColumn<QStringList>("others");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("lower case") << QStringList{"Body.ttf"} << QStringList{} << QStringList{"Body.ttf"};
  QTest::newRow("capitals") << QStringList{"LABEL.TTF"} << QStringList{} << QStringList{"LABEL.TTF"};
  QTest::newRow("mixed case") << QStringList{"Display.TtF"} << QStringList{} << QStringList{"Display.TtF"};
  // Real TrueType data under other extensions: only the name decides.
  QTest::newRow("otf and ttc skipped") << QStringList{"Medium.otf", "Family.ttc", "Body.ttf"} << QStringList{}
                                       << QStringList{"Body.ttf"};
  // The first name is "ttf" without a dot, so it has no extension; the second one's extension is
  // "bak".
  QTest::newRow("no extension skipped") << QStringList{"ttf", "Body.ttf.bak"} << QStringList{} << QStringList{};
  // Broken.ttf passes the check of the name and is then refused for its contents, without spoiling
  // the result for Body.ttf.
  QTest::newRow("a broken ttf is skipped silently") << QStringList{"Body.ttf"} << QStringList{"Broken.ttf", "README.txt"}
                                                    << QStringList{"Body.ttf"};
  QTest::newRow("empty folder") << QStringList{} << QStringList{} << QStringList{};
}

void FontsTests::registersFilesWhoseExtensionIsTtf() {
  QFETCH(QStringList, fonts);
  QFETCH(QStringList, others);
  QFETCH(QStringList, expected);

  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  for (const QString& name : fonts) QVERIFY(write(folder.filePath(name), font_));
  for (const QString& name : others) QVERIFY(write(folder.filePath(name), "not a font\n"));
  // A folder that looks like a font file is skipped too.
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Folder.ttf")));

  // The paths are cut to file names because the temporary folder differs on each run. Both lists
  // are sorted, so the order of registration is left open.
  QStringList registered = Lumora::registerFonts(folder.path());
  for (QString& path : registered) path = QFileInfo(path).fileName();
  registered.sort();
  expected.sort();
  QCOMPARE(registered, expected);
}

void FontsTests::missingFolderIsSilent_data() {
  QTest::addColumn<QString>("folder");
  QTest::newRow("no such folder") << QStringLiteral("no such folder");
  QTest::newRow("empty path") << QString();
  QTest::newRow("a file, not a folder") << QStringLiteral("file");
}

// The file named "file" holds real font data. A registration that took the path for a font instead
// of a folder would therefore succeed, and the comparison would show it.
void FontsTests::missingFolderIsSilent() {
  QFETCH(QString, folder);
  QTemporaryDir root;
  QVERIFY(write(root.filePath(QStringLiteral("file")), font_));
  // The empty path is passed on as it is; joined to the root it would name the temporary folder,
  // which exists.
  const QString path = folder.isEmpty() ? folder : root.filePath(folder);
  QCOMPARE(Lumora::registerFonts(path), QStringList());
}

// Paths are relative to the root of a made-up install tree; an empty "expected" means that no
// folder is found.
void FontsTests::fontsFolderIsFoundFromTheExecutable_data() {
  QTest::addColumn<bool>("hasBeside");
  QTest::addColumn<bool>("hasShared");
  QTest::addColumn<QString>("expected");

  QTest::newRow("beside the executable") << true << false << "bin/Fonts";
  QTest::newRow("installed tree") << false << true << "share/orvane/Fonts";
  QTest::newRow("beside wins") << true << true << "bin/Fonts";
  QTest::newRow("neither") << false << false << "";
}

void FontsTests::fontsFolderIsFoundFromTheExecutable() {
  QFETCH(bool, hasBeside);
  QFETCH(bool, hasShared);
  QFETCH(QString, expected);

  QTemporaryDir root;
  const QDir tree(root.path());
  QVERIFY(tree.mkpath(QStringLiteral("bin")));
  if (hasBeside) QVERIFY(tree.mkpath(QStringLiteral("bin/Fonts")));
  if (hasShared) QVERIFY(tree.mkpath(QStringLiteral("share/orvane/Fonts")));

  // The lookup gets the executable's folder, so the installed fonts are one level up and then
  // down, at ../share/orvane/Fonts. The expected path is cleaned, so an answer that still held
  // ".." would not match.
  const QString found = Lumora::fontsFolder(tree.filePath(QStringLiteral("bin")));
  QCOMPARE(found, expected.isEmpty() ? QString() : QDir::cleanPath(tree.filePath(expected)));
}

// Each font file is named after its family, so one list of names serves both to find the files and
// to check the families. A missing file skips the test rather than failing it.
void FontsTests::kitFontsRegisterUnderTheirNames() {
  const QString folder = QStringLiteral(ORVANE_BUILT_FONTS);
  for (const std::string_view name : {Lumora::Fonts::body, Lumora::Fonts::medium, Lumora::Fonts::display, Lumora::Fonts::label}) {
    if (!QFileInfo::exists(folder + '/' + QString::fromLatin1(name.data(), qsizetype(name.size())) + ".ttf")) {
      QSKIP("the kit's fonts are not fetched; scripts/fetch-fonts.sh makes them");
    }
  }
  // Exactly four: another usable ".ttf" in the built folder would fail here too.
  QCOMPARE(Lumora::registerFonts(folder).size(), 4);
  const QStringList families = QFontDatabase::families();
  for (const std::string_view name : {Lumora::Fonts::body, Lumora::Fonts::medium, Lumora::Fonts::display, Lumora::Fonts::label}) {
    const QString family = QString::fromLatin1(name.data(), qsizetype(name.size()));
    QVERIFY2(families.contains(family), qPrintable(family));
  }
}

// Starts a GUI application, which QFontDatabase needs.
QTEST_MAIN(FontsTests)
#include "FontsTests.moc"
