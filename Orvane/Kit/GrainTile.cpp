#include "Kit/GrainTile.h"

#include "Base/Trace.h"

#include <QRandomGenerator>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace orvane::Lumora {

QImage makeGrainTile() {
  Trace::mark("grain tile start");
  QImage tile(grainTilePixels, grainTilePixels, QImage::Format_Grayscale8);
  if (tile.isNull()) {
    Trace::mark("grain tile done");
    return {};
  }
  // A generator of its own, seeded once from the system, so tiles made at once on two threads
  // never share state.
  QRandomGenerator random(QRandomGenerator::system()->generate());
  for (int y = 0; y < tile.height(); ++y) {
    uchar* line = tile.scanLine(y);
    for (int x = 0; x < tile.width(); ++x) line[x] = static_cast<uchar>(random.bounded(256u));
  }
  Trace::mark("grain tile done");
  return tile;
}

namespace {

// Low priority, like any work the window does not wait for; two threads serve several windows.
struct GrainPool : QThreadPool {
  GrainPool() {
    setMaxThreadCount(2);
    setThreadPriority(QThread::LowPriority);
  }
};

QThreadPool& grainPool() {
  static GrainPool pool;
  return pool;
}

// Made in the response's thread and run on the pool; its signal reaches the response through
// a queued connection, which Qt drops when the image has let the response go meanwhile. The
// tile is made all the same.
class GrainTileJob : public QObject, public QRunnable {
  Q_OBJECT

public:
  void run() override { emit made(makeGrainTile()); }

signals:
  void made(const QImage& tile);
};

class GrainTileResponse : public QQuickImageResponse {
  Q_OBJECT

public:
  GrainTileResponse() {
    auto* job = new GrainTileJob;
    connect(job, &GrainTileJob::made, this, &GrainTileResponse::deliver, Qt::QueuedConnection);
    grainPool().start(job);
  }

  QQuickTextureFactory* textureFactory() const override {
    return QQuickTextureFactory::textureFactoryForImage(tile_);
  }

  QString errorString() const override {
    return tile_.isNull() ? QStringLiteral("the grain tile could not be made") : QString();
  }

private:
  void deliver(const QImage& tile) {
    tile_ = tile;
    emit finished();
  }

  QImage tile_;
};

} // namespace

QQuickImageResponse* GrainTileProvider::requestImageResponse(const QString& /*id*/, const QSize& /*requestedSize*/) {
  return new GrainTileResponse;
}

} // namespace orvane::Lumora

#include "GrainTile.moc"
