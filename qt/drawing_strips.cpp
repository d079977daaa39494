#include "qt/drawing_strips.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

void ClearRows(QImage& strip, int fromRow, int toRow, int left, int width) {
  for (int row = fromRow; row < toRow; ++row) {
    std::fill_n(reinterpret_cast<QRgb*>(strip.scanLine(row)) + left, width, 0);
  }
}

}  // namespace

QImage DrawingStrips::MadeStrip() const {
  QImage strip(size_.width(), kStripRows, kFormat);
  if (!strip.isNull()) strip.fill(0);
  return strip;
}

QRect DrawingStrips::StripRect(std::size_t index) const {
  return QRect(0, static_cast<int>(index) * kStripRows, size_.width(), kStripRows);
}

void DrawingStrips::Resize(QSize size) {
  const int oldWidth = size_.width();
  size_ = size.expandedTo(QSize(0, 0));
  strips_.resize(static_cast<std::size_t>((size_.height() + kStripRows - 1) / kStripRows));
  for (QImage& strip : strips_) {
    if (strip.isNull() || oldWidth == size_.width()) continue;
    QImage resized = MadeStrip();
    if (resized.isNull()) {
      strip = QImage();
      continue;
    }
    const auto rowBytes = static_cast<std::size_t>(std::min(oldWidth, size_.width())) * sizeof(QRgb);
    for (int row = 0; row < kStripRows; ++row) std::memcpy(resized.scanLine(row), strip.constScanLine(row), rowBytes);
    strip = std::move(resized);
  }
  // The rows of the last strip below the new height are cleared now, so a
  // window made taller again shows nothing drawn there.
  const int rowsUsed = size_.height() % kStripRows;
  if (rowsUsed != 0 && !strips_.back().isNull()) ClearRows(strips_.back(), rowsUsed, kStripRows, 0, size_.width());
}

QRect DrawingStrips::Light(std::span<const PixelSpan> spans, QRgb ink) {
  QRect changed;
  for (const PixelSpan& span : spans) {
    QImage& strip = strips_[static_cast<std::size_t>(span.y / kStripRows)];
    if (strip.isNull() && (strip = MadeStrip()).isNull()) continue;
    std::fill_n(reinterpret_cast<QRgb*>(strip.scanLine(span.y % kStripRows)) + span.x, span.length, ink);
    changed |= QRect(span.x, span.y, span.length, 1);
  }
  return changed;
}

void DrawingStrips::Clear() {
  for (QImage& strip : strips_) strip = QImage();
}

void DrawingStrips::Clear(const QRect& area) {
  for (std::size_t index = 0; index < strips_.size(); ++index) {
    const QRect part = area & StripRect(index);
    if (strips_[index].isNull() || part.isEmpty()) continue;
    const int top = part.top() - StripRect(index).top();
    ClearRows(strips_[index], top, top + part.height(), part.left(), part.width());
  }
}

void DrawingStrips::Paint(QPainter& painter, const QRect& area) const {
  for (std::size_t index = 0; index < strips_.size(); ++index) {
    const QRect stripRect = StripRect(index);
    const QRect part = area & stripRect;
    if (strips_[index].isNull() || part.isEmpty()) continue;
    painter.drawImage(part.topLeft(), strips_[index], part.translated(0, -stripRect.top()));
  }
}

}  // namespace corvane
