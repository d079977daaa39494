#include "qt/drawing_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane {
namespace {

// Which sides of the rectangle [0, width] x [0, height] a point lies beyond.
enum Beyond { kInside = 0, kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

int BeyondOf(QPointF point, double width, double height) {
  int beyond = kInside;
  if (point.x() < 0) beyond |= kLeft;
  if (point.x() > width) beyond |= kRight;
  if (point.y() < 0) beyond |= kAbove;
  if (point.y() > height) beyond |= kBelow;
  return beyond;
}

// The point where the line from `from` to p crosses the edge that p lies
// beyond. It is measured from `from`, which lies on the inner side of that
// edge: so the line is not parallel to the edge, and an end far beyond the
// client area costs no precision.
QPointF OntoEdge(QPointF p, QPointF from, int beyond, double width, double height) {
  const double dx = p.x() - from.x();
  const double dy = p.y() - from.y();
  if (beyond & kLeft) return QPointF(0, from.y() + dy * (0 - from.x()) / dx);
  if (beyond & kRight) return QPointF(width, from.y() + dy * (width - from.x()) / dx);
  if (beyond & kAbove) return QPointF(from.x() + dx * (0 - from.y()) / dy, 0);
  return QPointF(from.x() + dx * (height - from.y()) / dy, height);
}

// Cuts the line from a to b down to the part inside the rectangle
// [0, width] x [0, height] (Cohen and Sutherland), so that no painter meets
// coordinates far beyond the client area. Nothing when no part is inside.
// Each end crosses at most two edges; what rounding leaves beyond an edge
// after that is taken as on it.
std::optional<std::pair<QPointF, QPointF>> ClipLine(QPointF a, QPointF b, double width, double height) {
  int beyondA = BeyondOf(a, width, height);
  int beyondB = BeyondOf(b, width, height);
  for (int moves = 0; (beyondA | beyondB) && moves < 4; ++moves) {
    if (beyondA & beyondB) return std::nullopt;
    if (beyondA) {
      a = OntoEdge(a, b, beyondA, width, height);
      beyondA = BeyondOf(a, width, height);
    } else {
      b = OntoEdge(b, a, beyondB, width, height);
      beyondB = BeyondOf(b, width, height);
    }
  }
  if (beyondA & beyondB) return std::nullopt;
  return std::pair{a, b};
}

int PixelIndex(double position, int extent) {
  return std::clamp(static_cast<int>(std::floor(position)), 0, extent - 1);
}

// The pixel of a point in the client area or on its edge.
QPoint PixelOf(QPointF position, QSize size) {
  return QPoint(PixelIndex(position.x(), size.width()), PixelIndex(position.y(), size.height()));
}

}  // namespace

void DrawingSurface::Resize(QSize size) {
  QImage resized(size, QImage::Format_ARGB32_Premultiplied);
  resized.fill(Qt::transparent);
  if (!resized.isNull() && !drawing_.isNull()) QPainter(&resized).drawImage(0, 0, drawing_);
  drawing_ = std::move(resized);
}

void DrawingSurface::Clear() { drawing_.fill(Qt::transparent); }

void DrawingSurface::Clear(const QRegion& region) {
  if (drawing_.isNull()) return;
  QPainter painter(&drawing_);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QRect& rect : region) painter.fillRect(rect, Qt::transparent);
}

std::optional<QPoint> DrawingSurface::PixelAt(QPointF position) const {
  const double width = drawing_.width();
  const double height = drawing_.height();
  const bool inside = position.x() >= 0 && position.x() <= width && position.y() >= 0 && position.y() <= height;
  if (drawing_.isNull() || !inside) return std::nullopt;
  return PixelOf(position, drawing_.size());
}

QRect DrawingSurface::DrawLine(QPointF from, QPointF to, const QColor& colour) {
  if (drawing_.isNull()) return QRect();
  const auto clipped = ClipLine(from, to, drawing_.width(), drawing_.height());
  if (!clipped) return QRect();
  const QPoint start = PixelOf(clipped->first, drawing_.size());
  const QPoint end = PixelOf(clipped->second, drawing_.size());
  QPainter painter(&drawing_);
  painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(start, end);
  return QRect(start, end).normalized();
}

QRect DrawingSurface::DrawPixel(QPoint pixel, const QColor& colour) {
  drawing_.setPixelColor(pixel, colour);
  return QRect(pixel, QSize(1, 1));
}

void DrawingSurface::Paint(QPainter& painter, const QRect& area, const QColor& background) const {
  painter.fillRect(area, background);
  if (!picture_.isNull()) painter.drawImage(area.topLeft(), picture_, area);
  painter.drawImage(area.topLeft(), drawing_, area);
}

QColor DrawingSurface::ColourAt(QPoint pixel, const QColor& background) const {
  QImage shown(1, 1, QImage::Format_RGB32);
  QPainter painter(&shown);
  painter.translate(-pixel);
  Paint(painter, QRect(pixel, QSize(1, 1)), background);
  painter.end();
  return shown.pixelColor(0, 0);
}

}  // namespace corvane
