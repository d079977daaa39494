/*
 * Keeps the drawing in images of 32 rows, made on demand, and a table that leads from a window row
 * to its first pixel. Light makes the strips a line crosses, then writes through the table; Paint
 * and the Clear of an area pass over strips without pixels. Whatever replaces a strip's image must
 * also refresh the table, or its rows would point into freed memory.
 */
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

bool DrawingStrips::Make(std::size_t index) {
  // Full height even for the last strip, so a window made taller can use its spare rows without a
  // new image.
  QImage image(size_.width(), kStripRows, kFormat);
  if (image.isNull()) return false;
  image.fill(0);
  Strip& strip = strips_[index];
  strip.pixels = reinterpret_cast<QRgb*>(image.bits());
  strip.image = std::move(image);
  PointRows(index);
  return true;
}

bool DrawingStrips::MakeRows(int top, int bottom) {
  bool made = true;
  // With bottom at 0, bottom - 1 would turn into a huge index.
  if (top >= bottom) return made;
  const auto last = static_cast<std::size_t>(bottom - 1) / kStripRows;
  for (auto index = static_cast<std::size_t>(top) / kStripRows; index <= last; ++index) {
    // A failure does not end the loop, so the other strips can still take their part of the line.
    if (!strips_[index].pixels && !Make(index)) made = false;
  }
  return made;
}

void DrawingStrips::PointRows(std::size_t index) {
  const int top = static_cast<int>(index) * kStripRows;
  // At height 70, strip 2 starts at row 64 and has 6 rows in the table.
  const int rows = std::min(kStripRows, size_.height() - top);
  QRgb* const pixels = strips_[index].pixels;
  for (int row = 0; row < rows; ++row) {
    rows_[static_cast<std::size_t>(top + row)] = pixels ? pixels + row * size_.width() : nullptr;
  }
}

QRect DrawingStrips::StripRect(std::size_t index) const {
  return QRect(0, static_cast<int>(index) * kStripRows, size_.width(), kStripRows);
}

void DrawingStrips::Resize(QSize size) {
  const int oldWidth = size_.width();
  size_ = size.expandedTo(QSize(0, 0));
  strips_.resize(static_cast<std::size_t>((size_.height() + kStripRows - 1) / kStripRows));
  rows_.assign(static_cast<std::size_t>(size_.height()), nullptr);
  for (std::size_t index = 0; index < strips_.size(); ++index) {
    Strip& strip = strips_[index];
    if (strip.pixels && oldWidth != size_.width()) {
      // The old image must outlive the copy below. The strip is emptied first, so that it counts
      // as not made if Make fails.
      Strip old = std::move(strip);
      strip = Strip();
      if (Make(index)) {
        const auto rowBytes = static_cast<std::size_t>(std::min(oldWidth, size_.width())) * sizeof(QRgb);
        for (int row = 0; row < kStripRows; ++row) {
          std::memcpy(strip.pixels + row * size_.width(), old.pixels + row * oldWidth, rowBytes);
        }
      }
    }
    PointRows(index);
  }
  // The rows of the last strip below the new height are cleared now, so a
  // window made taller again shows nothing drawn there.
  const int rowsUsed = size_.height() % kStripRows;
  // A remainder other than 0 means a height above 0, so back() has a strip to give.
  if (rowsUsed != 0 && strips_.back().pixels) {
    ClearRows(strips_.back().pixels, size_.width(), rowsUsed, kStripRows, 0, size_.width());
  }
}

QRect DrawingStrips::Light(const LinePixels& line, QRgb ink) {
  const PixelRect bounds = line.Bounds();
  // Every strip across the line's bounds holds some of its pixels.
  QRgb* const* const rows = rows_.data();
  // With all strips made, no row needs a null check; otherwise pixels in a missing strip are
  // skipped.
  if (MakeRows(bounds.top, bounds.top + bounds.height)) {
    line.ForEach([rows, ink](int x, int y) { rows[y][x] = ink; });
  } else {
    line.ForEach([rows, ink](int x, int y) {
      if (QRgb* const row = rows[y]) row[x] = ink;
    });
  }
  return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

void DrawingStrips::Clear() {
  for (Strip& strip : strips_) strip = Strip();
  rows_.assign(rows_.size(), nullptr);
}

void DrawingStrips::Clear(const QRect& area) {
  for (std::size_t index = 0; index < strips_.size(); ++index) {
    const QRect part = area & StripRect(index);
    if (!strips_[index].pixels || part.isEmpty()) continue;
    // Rows count from the strip's own top: window row 40 is row 8 of strip 1.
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
