/*
 * Holds the XML property list reader to libplist's reading of the same text, over handwritten edge
 * cases, realistic fixtures, seeded random plists and shapes built around the reader's limits.
 * Each text goes as a byte view to BundleKit::xmlReadersDisagree, which answers an empty string
 * when it finds no difference and words for the failure message otherwise. Agreement alone does
 * not show that a text was read, so some tests also parse it and check the result. The tests share
 * only small helpers and a constant list of cases, so they can run in any order.
 */
#include "PropertyList/PropertyListReader.h"
#include "PropertyList/XmlPropertyList.h"

#include "BundleKit/BundleWriter.h"
#include "BundleKit/PlistDifferential.h"
#include "BundleKit/PlistShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// The span borrows the string's memory, so the string must outlive it. A temporary passed here
// lasts to the end of the full expression, which is enough for a call that takes the span directly
// but not for a span kept in a variable. The length comes from the string's size, so a zero byte
// in the middle does not end the text.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Puts the body under a well-formed root, so that a case differs from its neighbours in the body
// alone. Cases about the root itself, or about what stands before or after it, are written out in
// full instead.
std::string inPlist(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

// libplist's own readings, each an edge where a reader of XML could easily differ from it.
const std::vector<std::string>& edgeCases() {
  // Built on the first call and kept for the whole run, so the reference handed out stays valid.
  static const std::vector<std::string> cases = {
      "<string>bare</string>", "<true/><false/>", inPlist("<string> a b </string>"), inPlist("<string/>"),
      inPlist("<string>x&amp;y&lt;&gt;&apos;&quot;</string>"), inPlist("<string>&#65;&#x42;&#X43;&#0065;</string>"),
      inPlist("<string>&#0;</string>"), inPlist("<string>&#1114112;</string>"), inPlist("<string>&#xD800;</string>"),
      inPlist("<string>&# 65;&#+65;&#x0x41;</string>"), inPlist("<string>&#00000065;</string>"),
      inPlist("<string>&#0000065;</string>"), inPlist("<string>&#65</string>"), inPlist("<string>&#x;</string>"),
      inPlist("<string>&bogus;</string>"), inPlist("<string>a&b</string>"), inPlist("<string>&AMP;</string>"), inPlist("<string>&ampkey;&ltx;&quotz;&am;</string>"),
      inPlist("<string>&ampkey;&ltx;&gtt;&quotz;&aposy;</string>"), inPlist("<string>&#65x;</string>"),
      inPlist("<string>&aposXXXXXXXXXXXXXXXXXXXX;</string>"), inPlist("<string>&ltXXXX</string>"),
      inPlist("<string>&#6;&#x0000041;</string>"), inPlist("<string>a&</string>"), inPlist("<key>&</key>"),
      inPlist("<string>&<![CDATA[x]]>a&<!-- c -->b&x</string>"), inPlist("<string>a&<!-- c -->b</string>"), inPlist("<string>&zzzzzzzzzzzzzzzzzzzz;</string>"),
      inPlist("<string><![CDATA[a<b&c]]>d</string>"), inPlist("<string>a<!-- c -->b</string>"),
      inPlist("<string> <!-- c --> </string>"), inPlist("<string> <![CDATA[x]]> </string>"),
      inPlist("<string>a<?pi x?>b</string>"), inPlist("<string>a<b/>c</string>"), inPlist("<string>a\r\nb\rc</string>"),
      inPlist("<string>a]]>b</string>"), inPlist("<key>k</key>"), inPlist("<integer>-1</integer>"),
      inPlist("<integer> 12 </integer>"), inPlist("<integer>0x10</integer>"), inPlist("<integer>010</integer>"),
      inPlist("<integer>12abc</integer>"), inPlist("<integer/>"), inPlist("<integer></integer>"),
      inPlist("<integer>--5</integer>"), inPlist("<integer>-99999999999999999999</integer>"),
      inPlist("<integer>&#49;2</integer>"), inPlist("<integer>1<!-- -->2</integer>"),
      inPlist("<integer><![CDATA[12]]></integer>"), inPlist("<real>1.5</real>"), inPlist("<real>abc</real>"),
      inPlist("<real>nan</real>"), inPlist("<real>0x1p3</real>"), inPlist("<real/>"), inPlist("<true>x</true>"),
      inPlist("<true><b/></true>"), inPlist("<date>2001-01-01T00:00:10Z</date>"), inPlist("<date>garbage</date>"),
      inPlist("<date/>"), inPlist("<date></date>"), inPlist("<date >\n</date>"), inPlist("<date>9999-01-01T00:00:10Z</date>"),
      inPlist("<date>xxxxxxxxxxxxxxxxxx</date>"), inPlist("<date>2001-02xxxxxxxxxxx</date>"), inPlist("<date>          xx</date>"),
      inPlist("<date>xx          </date>"), inPlist("<date>\r\n\t 2001-01-02T00:00:00Z</date>"),
      inPlist("<date>2001-01-02T00:00:00Z              </date>"),
      inPlist("<date>2001-01-02T00:00:00Z          x</date>"), inPlist("<date>2001-01-02T00:00:00Z           x</date>"), inPlist("<data>AAEC</data>"), inPlist("<data> AA\nEC </data>"),
      inPlist("<data>AA=EC</data>"), inPlist("<data>A!B</data>"), inPlist("<data>AAE</data>"),
      inPlist("<data>AB==AAAA</data>"), inPlist("<data>AA<!-- c -->EC</data>"),
      inPlist("<data>AAEC<!-- c -->AAEC</data>"), inPlist("<data> <!-- c -->AAEC</data>"),
      inPlist("<data><!-- c -->AAEC</data>"), inPlist("<data><![CDATA[AAEC]]>AAEC</data>"), inPlist("<data>&#65;AEC</data>"), inPlist("<data/>"),
      inPlist("<dict><key>a</key><string>1</string><key>b</key><string>2</string><key>a</key><string>3</string></dict>"),
      inPlist("<dict><key>CF$UID</key><integer>5</integer></dict>"), inPlist("<dict><key>a</key></dict>"),
      inPlist("<dict><string>a</string></dict>"), inPlist("<dict><key>a</key><key>b</key><true/></dict>"),
      inPlist("<dict><key/><true/></dict>"), inPlist("<dict><key></key><true/></dict>"),
      inPlist("<dict><key>a</key>x<true/></dict>"), inPlist("<array>junk<true/></array>"),
      inPlist("<array>\f<true/></array>"), inPlist("<array> <?pi?> <key/> </array>"), inPlist("<foo/>"),
      inPlist("<STRING>a</STRING>"), inPlist(""), inPlist(" "), "<plist/>", "", "junk<plist><true/></plist>",
      inPlist("junk<true/>"), inPlist("<plist><true/></plist>"), inPlist("<dict><key>a</key><plist><dict><key>b</key></dict></plist></dict>"),
      inPlist("<array><plist><true/></plist><plist/></array>"), inPlist("<array><plist> </plist></array>"), inPlist("<array><plist><true/><false/></plist><true/></array>"),
      inPlist("<array><plist><true/>x</plist></array>"), inPlist("<dict><key>a</key><plist><true/><false/></plist></dict>"),
      inPlist("<dict><key>a</key><plist><true/><key>b</key></plist><false/></dict>"), inPlist("<plist><true/>x</plist>"), inPlist("<dict/>"), inPlist("<array/>"), "<dict></dict>junk",
      "<true/>junk", "<?strxml version=\"1.0\" encoding=\"UTF-8#?><plist><true/></plist>", "<foo><true/></foo>", inPlist("<true/>junk"),
      inPlist("<string>a</string><foo/>"), "<!DOCTYPE plist [ <!ENTITY x \"y\"> ]><plist><string>&x;</string></plist>",
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><true/></plist>", "\xEF\xBB\xBF<plist><true/></plist>",
      std::string("<plist><string>a\0b</string></plist>", 34), "<plist><true/>", inPlist("<string x=\"1\">a</string>"),
      "<!-- c --><plist><!-- c --><true/></plist>", "<?xml version=\"1.0\"?>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\" \"?>\n<plist><true/></plist>",
      "<?\x7F\x04l version=\"1.0\"?>\n<plist><true/></plist>", "<?xml version='1.0'?><?x y?><plist><true/></plist>",
      "<plist><true/></plist><?xml version=\"1.0\"?>",
  };
  return cases;
}

TEST(XmlPropertyListReader, AgreesWithLibplistOnItsEdges) {
  // Many of these texts are malformed, so the test asks only that the two readers agree, not that
  // either gives a value. EXPECT rather than ASSERT lets the remaining cases run after a mismatch,
  // and the text itself tells which one failed.
  for (const std::string& text : edgeCases()) EXPECT_EQ(BundleKit::xmlReadersDisagree(bytesOf(text)), "") << text;
}

TEST(XmlPropertyListReader, AgreesWithLibplistOnTheFixtures) {
  BundleKit::InfoPlist info;
  // The values are ones that a reader or writer could easily change: characters beyond ASCII, an
  // ampersand and angle brackets that XML must escape, spaces at both ends with a newline, and a
  // negative number.
  info.set("CFBundleName", "Demo \xC2\xB7 Synth & <Co>")
      .set("CFBundleIdentifier", "com.example.demo")
      .set("Spaces", "  x  \n")
      .setInteger("Count", 7)
      .setInteger("Negative", -42)
      .setAudioComponents({"Maker: Demo", "Other \xE2\x80\xAE"});
  // Braced initialisers are evaluated from left to right, so the first fixture is taken before
  // padTo is called, whatever padTo does to info. The second is the same content padded towards 64
  // KiB.
  std::vector<std::string> fixtures = {info.xml(), info.padTo(64 * 1024).xml(), BundleKit::xmlWithManyKeys(300),
                                       BundleKit::xmlWithLargeArray(300)};
  for (const std::string& text : fixtures) {
    EXPECT_EQ(BundleKit::xmlReadersDisagree(bytesOf(text)), "");
    // Without this, a fixture that the reader refuses could still pass as agreement.
    EXPECT_TRUE(PropertyList::parseXml(bytesOf(text)));
  }
}

TEST(XmlPropertyListReader, AgreesWithLibplistOnGeneratedPlists) {
  int read = 0;
  // The seed is the only input to the generator, and a failure prints it with the text, so one
  // case can be run again alone. ASSERT stops at the first difference instead of printing
  // thousands of plists.
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    const std::string text = BundleKit::randomXmlPlist(seed);
    const std::string difference = BundleKit::xmlReadersDisagree(bytesOf(text));
    ASSERT_EQ(difference, "") << "seed " << seed << ":\n" << text;
    // Counts the texts that gave a value. A refused text can still pass the comparison above, so
    // agreement on all 3000 would mean little if few of them were read.
    if (PropertyList::parseXml(bytesOf(text))) ++read;
  }
  // The shapes must mostly read, or the comparison says little.
  EXPECT_GT(read, 1000);
}

TEST(XmlPropertyListReader, AgreesWithLibplistOnDeepNesting) {
  // 256 is the deepest nesting that the shape check accepts, so the list has both neighbours of
  // the limit as well as depths far below it.
  for (const int depth : {1, 100, 255, 256, 257}) {
    std::string text = "<plist>";
    // Even levels are arrays and odd levels dictionaries, and a dictionary needs a key before the
    // value nested in it. Depth 3 gives array, dict with key k, array, then the leaf string.
    for (int i = 0; i < depth; ++i) text += i % 2 == 0 ? "<array>" : "<dict><key>k</key>";
    text += "<string>leaf</string>";
    // Goes back from the innermost level with the same parity test, so each closing tag matches
    // the one opened at that level.
    for (int i = depth - 1; i >= 0; --i) text += i % 2 == 0 ? "</array>" : "</dict>";
    text += "</plist>";
    EXPECT_EQ(BundleKit::xmlReadersDisagree(bytesOf(text)), "") << depth;
  }
}

// The pass before the parse reads tags eight bytes at a time: the depth limit, and the
// comments and CDATA that change how text is read, hold wherever the tags fall in a word.
TEST(XmlPropertyListReader, FindsTagsAtEveryPlaceInAWord) {
  // Pads of 0 to 16 bytes cover every offset within an eight-byte word twice and also gaps longer
  // than a word. With no pad the opening tags start 7 bytes apart, at 0, 7, 14 and so on, and
  // drift through the word; with a pad of 1 they start at 1, 9, 17, always at the same place in
  // it.
  for (std::size_t pad = 0; pad < 17; ++pad) {
    const std::string space(pad, ' ');
    for (const int depth : {256, 257}) {
      std::string text = space + "<plist>";
      for (int i = 0; i < depth; ++i) text += space + "<array>";
      for (int i = 0; i < depth; ++i) text += "</array>" + space;
      text += "</plist>";
      // Calls the shape check directly, so the limit is tested apart from the parse: 256 arrays
      // pass and 257 fail at every pad. The plist element around them does not use up a level.
      EXPECT_EQ(PropertyList::hasReasonableXmlShape(bytesOf(text)), depth <= 256) << pad << " " << depth;
    }
    for (const char* body : {"<data>AA<!-- c -->EC</data>", "<data><![CDATA[AAEC]]>AAEC</data>",
                                    "<string> <!-- c --> </string>", "<data>AAEC<?pi?></data>"}) {
      // The spaces go inside the root, whose opening tag is 21 bytes long, so the element starts
      // at 21 plus the pad. A pad of 3 puts it at 24, the start of a word.
      const std::string text = inPlist(space + std::string(body));
      EXPECT_EQ(BundleKit::xmlReadersDisagree(bytesOf(text)), "") << text;
    }
    // A '<' in the last byte opens no tag.
    EXPECT_TRUE(PropertyList::hasReasonableXmlShape(bytesOf(inPlist("<string/>") + space + "<")));
  }
}

// The entries of a <plist> inside a dictionary are the dictionary's own: more of them than its
// direct elements suggest, repeated keys among them.
TEST(XmlPropertyListReader, AgreesWithLibplistOnEntriesInsideANestedPlist) {
  std::string body = "<dict><key>a</key><string>1</string><plist>";
  // The index modulo 70 makes k0 to k69 and then repeats k0 to k29 with new values, so k0 is first
  // 0 and later 70.
  for (int i = 0; i < 100; ++i) body += "<key>k" + std::to_string(i % 70) + "</key><integer>" + std::to_string(i) + "</integer>";
  body += "<key>a</key><string>2</string></plist></dict>";
  const std::string text = inPlist(body);
  EXPECT_EQ(BundleKit::xmlReadersDisagree(bytesOf(text)), "");
  const std::optional<PlistDictionary> parsed = PropertyList::parseDictionary(bytesOf(text));
  ASSERT_TRUE(parsed);
  // The 70 different k keys and a. The 30 repeats add no entry, nor does the a inside the nested
  // plist, which replaces the value given outside it.
  EXPECT_EQ(parsed->size(), 71u);
  EXPECT_EQ(parsed->string("a"), "2");
}

TEST(XmlPropertyListReader, KeepsTheFirstPlaceAndLastValueOfARepeatedKey) {
  // Past the size where the reader indexes its keys, too.
  for (const int filler : {0, 40}) {
    std::string body = "<dict><key>a</key><string>1</string>";
    for (int i = 0; i < filler; ++i) body += "<key>k" + std::to_string(i) + "</key><true/>";
    // The b between the two a entries makes order visible even without filler: had the repeat
    // moved a to the end, another key would come first.
    body += "<key>b</key><string>2</string><key>a</key><string>3</string></dict>";
    const std::string text = inPlist(body);
    const std::optional<PlistDictionary> parsed = PropertyList::parseDictionary(bytesOf(text));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entries().front().first, "a");
    EXPECT_EQ(parsed->string("a"), "3");
    // The filler keys plus a and b: 2 entries without filler and 42 with it, the repeated a
    // counted once.
    EXPECT_EQ(parsed->size(), static_cast<std::size_t>(filler + 2));
    EXPECT_EQ(BundleKit::xmlReadersDisagree(bytesOf(text)), "");
  }
}

} // namespace
} // namespace orvane
