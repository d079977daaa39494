#include "qt/drawing_strips.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// ARGB32 rows are whole pixels long, with nothing between them.
void ClearRows(QRgb* pixels, int rowLength, int fromRow, int toRow, int left, int width) {
  for (int row = fromRow; row < toRow; ++row) std::fill_n(pixels + row * rowLength + left, width, 0);
}

}  // namespace

bool DrawingStrips::Make(Strip& strip) const {
  QImage image(size_.width(), kStripRows, kFormat);
  if (image.isNull()) return false;
  image.fill(0);
  strip.pixels = reinterpret_cast<QRgb*>(image.bits());
  strip.image = std::move(image);
  return true;
}

QRect DrawingStrips::StripRect(std::size_t index) const {
  return QRect(0, static_cast<int>(index) * kStripRows, size_.width(), kStripRows);
}

void DrawingStrips::Resize(QSize size) {
  const int oldWidth = size_.width();
  size_ = size.expandedTo(QSize(0, 0));
  strips_.resize(static_cast<std::size_t>((size_.height() + kStripRows - 1) / kStripRows));
  for (Strip& strip : strips_) {
    if (!strip.pixels || oldWidth == size_.width()) continue;
    Strip resized;
    if (Make(resized)) {
      const auto rowBytes = static_cast<std::size_t>(std::min(oldWidth, size_.width())) * sizeof(QRgb);
      for (int row = 0; row < kStripRows; ++row) {
        std::memcpy(resized.pixels + row * size_.width(), strip.pixels + row * oldWidth, rowBytes);
      }
    }
    strip = std::move(resized);
  }
  // The rows of the last strip below the new height are cleared now, so a
  // window made taller again shows nothing drawn there.
  const int rowsUsed = size_.height() % kStripRows;
  if (rowsUsed != 0 && strips_.back().pixels) {
    ClearRows(strips_.back().pixels, size_.width(), rowsUsed, kStripRows, 0, size_.width());
  }
}

QRect DrawingStrips::Light(const LinePixels& line, QRgb ink) {
  // A row's first pixel is looked up once for the pixels that follow in it.
  int rowY = -1;
  QRgb* row = nullptr;
  line.ForEach([&](int x, int y) {
    if (y != rowY) {
      rowY = y;
      row = Row(y);
    }
    if (row) row[x] = ink;
  });
  const PixelRect bounds = line.Bounds();
  return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

void DrawingStrips::Clear() {
  for (Strip& strip : strips_) strip = Strip();
}

void DrawingStrips::Clear(const QRect& area) {
  for (std::size_t index = 0; index < strips_.size(); ++index) {
    const QRect part = area & StripRect(index);
    if (!strips_[index].pixels || part.isEmpty()) continue;
    const int top = part.top() - StripRect(index).top();
    ClearRows(strips_[index].pixels, size_.width(), top, top + part.height(), part.left(), part.width());
  }
}

void DrawingStrips::Paint(QPainter& painter, const QRect& area) const {
  for (std::size_t index = 0; index < strips_.size(); ++index) {
    const QRect stripRect = StripRect(index);
    const QRect part = area & stripRect;
    if (!strips_[index].pixels || part.isEmpty()) continue;
    painter.drawImage(part.topLeft(), strips_[index].image, part.translated(0, -stripRect.top()));
  }
}

}  // namespace corvane
