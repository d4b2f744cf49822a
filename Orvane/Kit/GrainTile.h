#pragma once

#include <QImage>
#include <QQuickAsyncImageProvider>

namespace orvane::Lumora {

/// Edge of the film grain's noise tile in pixels; it is drawn at half that in points.
inline constexpr int grainTilePixels = 180;

/// Makes one opaque grey noise tile, grainTilePixels square, each pixel an independent uniform
/// grey. Writes the trace points "grain tile start" and "grain tile done" around the work (done
/// also when it fails). A null image when the tile could not be made. Safe on any thread.
QImage makeGrainTile();

/// Serves "image://lumora/grain": a new noise tile per request, made on a background thread
/// at low priority so the first frames are not held up.
class GrainTileProvider : public QQuickAsyncImageProvider {
public:
  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

} // namespace orvane::Lumora
