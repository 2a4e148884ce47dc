// ZynViewer's images, drawn in code: the program and document icons, the toolbar buttons and the
// navigation cursors. Each drawing works in a small logical grid and is rendered at two scales.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <utility>

#include "Resource.h"
#include "Resources.h"

namespace {

using Drawing = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 40);

QPolygonF Poly(std::initializer_list<QPointF> points) { return QPolygonF(QVector<QPointF>(points)); }
const QColor kBlue(58, 110, 165);
const QColor kLightBlue(150, 190, 230);
const QColor kYellow(240, 200, 80);

QImage RenderImage(const Drawing& draw, int width, int height, qreal scale) {
  QImage image(qRound(width * scale), qRound(height * scale), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  draw(painter);
  return image;
}

QPixmap Render(const Drawing& draw, int width, int height, qreal scale) {
  return QPixmap::fromImage(RenderImage(draw, width, height, scale));
}

QIcon MakeIcon(const Drawing& draw, int width, int height) {
  QIcon icon;
  for (qreal scale : {1.0, 2.0}) icon.addPixmap(Render(draw, width, height, scale));
  return icon;
}

QPen Pen(const QColor& color, qreal width = 1.0) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A cube in the 16 x 15 grid: front square, top and right faces.
struct Cube {
  QPolygonF front = Poly({{2, 6}, {10, 6}, {10, 14}, {2, 14}});
  QPolygonF top = Poly({{2, 6}, {6, 2}, {14, 2}, {10, 6}});
  QPolygonF right = Poly({{10, 6}, {14, 2}, {14, 10}, {10, 14}});
};

void FillCube(QPainter& p) {
  const Cube cube;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 215, 235));
  p.drawPolygon(cube.top);
  p.setBrush(kLightBlue);
  p.drawPolygon(cube.front);
  p.setBrush(QColor(100, 140, 190));
  p.drawPolygon(cube.right);
}

void CubeOutline(QPainter& p, const QColor& color) {
  const Cube cube;
  p.setPen(Pen(color));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(cube.front);
  p.drawPolygon(cube.top);
  p.drawPolygon(cube.right);
}

void CubeDiagonals(QPainter& p, const QColor& color) {
  p.setPen(Pen(color, 0.8));
  p.drawLine(QPointF(2, 14), QPointF(10, 6));
  p.drawLine(QPointF(2, 6), QPointF(14, 2));
  p.drawLine(QPointF(10, 14), QPointF(14, 2));
}

void Magnifier(QPainter& p, QPointF centre, qreal radius) {
  p.setPen(Pen(kInk, 1.5));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(centre, radius, radius);
  const QPointF handle = centre + QPointF(radius * 0.7, radius * 0.7);
  p.setPen(Pen(kInk, 2.5));
  p.drawLine(handle, handle + QPointF(radius * 0.9, radius * 0.9));
}

void Arrow(QPainter& p, QPointF from, QPointF to, qreal head = 2.5) {
  p.drawLine(from, to);
  const QPointF d = to - from;
  const qreal length = std::hypot(d.x(), d.y());
  if (length <= 0) return;
  const QPointF u = d / length, n(-u.y(), u.x());
  p.drawLine(to, to - u * head + n * head * 0.8);
  p.drawLine(to, to - u * head - n * head * 0.8);
}

void Page(QPainter& p, const QRectF& r) {
  p.setPen(Pen(kInk));
  p.setBrush(Qt::white);
  p.drawRect(r);
}

void DrawOpen(QPainter& p) {
  p.setPen(Pen(QColor(140, 100, 20)));
  p.setBrush(kYellow.darker(115));
  p.drawPolygon(Poly({{1, 3}, {5, 3}, {6, 4.5}, {12, 4.5}, {12, 13}, {1, 13}}));
  p.setBrush(kYellow);
  p.drawPolygon(Poly({{3.5, 7}, {15, 7}, {12, 13}, {1, 13}}));
}

void DrawSave(QPainter& p) {
  p.setPen(Pen(QColor(20, 40, 90)));
  p.setBrush(kBlue);
  p.drawRect(QRectF(1.5, 1.5, 13, 12));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 1.5, 8, 5));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(4.5, 9, 7, 4.5));
}

void DrawPrint(QPainter& p) {
  Page(p, QRectF(4, 1, 8, 6));
  p.setPen(Pen(kInk));
  p.setBrush(QColor(170, 170, 170));
  p.drawRoundedRect(QRectF(1, 6, 14, 6), 1, 1);
  Page(p, QRectF(4, 10, 8, 4));
  p.setPen(Pen(QColor(60, 160, 60)));
  p.drawPoint(QPointF(13, 8));
}

void DrawPrintPreview(QPainter& p) {
  Page(p, QRectF(1.5, 0.5, 10, 13.5));
  p.setPen(Pen(QColor(150, 150, 150)));
  for (qreal y = 3; y < 12; y += 2) p.drawLine(QPointF(3.5, y), QPointF(9.5, y));
  Magnifier(p, QPointF(9.5, 8.5), 3.2);
}

void DrawOrbit(QPainter& p) {
  p.setPen(Pen(kBlue, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(1.5, 3.5, 13, 8), 200 * 16, 300 * 16);
  Arrow(p, QPointF(4.5, 11), QPointF(2, 9.2), 2.5);
  p.setPen(Pen(kInk));
  p.setBrush(kInk);
  p.drawEllipse(QPointF(8, 7.5), 1.6, 1.6);
}

void DrawPan(QPainter& p) {
  p.setPen(Pen(kBlue, 1.4));
  const QPointF c(8, 7.5);
  Arrow(p, c, QPointF(8, 1));
  Arrow(p, c, QPointF(8, 14));
  Arrow(p, c, QPointF(1.5, 7.5));
  Arrow(p, c, QPointF(14.5, 7.5));
}

void DrawZoom(QPainter& p) {
  Magnifier(p, QPointF(6.5, 6), 4.5);
  p.setPen(Pen(kBlue, 1.4));
  p.drawLine(QPointF(4.5, 6), QPointF(8.5, 6));
  p.drawLine(QPointF(6.5, 4), QPointF(6.5, 8));
}

void DrawZoomWindow(QPainter& p) {
  QPen dashed = Pen(kInk);
  dashed.setDashPattern({1.5, 1.5});
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, 10, 8));
  Magnifier(p, QPointF(10, 9), 3);
}

void DrawZoomExtents(QPainter& p) {
  p.setPen(Pen(kInk, 1.3));
  const qreal a = 1.5, b = 14.5, c = 13.5, k = 4;
  p.drawPolyline(Poly({{a, a + k}, {a, a}, {a + k, a}}));
  p.drawPolyline(Poly({{b - k, a}, {b, a}, {b, a + k}}));
  p.drawPolyline(Poly({{a, c - k}, {a, c}, {a + k, c}}));
  p.drawPolyline(Poly({{b - k, c}, {b, c}, {b, c - k}}));
  p.setPen(Pen(kBlue));
  p.setBrush(kLightBlue);
  p.drawRect(QRectF(5, 4.5, 6, 5));
}

void DrawSolidFeatures(QPainter& p) {
  FillCube(p);
  CubeOutline(p, kInk);
}

void DrawSolidWireframe(QPainter& p) {
  FillCube(p);
  CubeOutline(p, kInk);
  CubeDiagonals(p, kInk);
}

void DrawSolid(QPainter& p) { FillCube(p); }

void DrawWireframe(QPainter& p) {
  CubeOutline(p, kBlue);
  QPen hidden = Pen(kBlue, 0.8);
  hidden.setDashPattern({1.5, 1.5});
  p.setPen(hidden);
  p.drawLine(QPointF(2, 14), QPointF(6, 10));
  p.drawLine(QPointF(6, 10), QPointF(6, 2));
  p.drawLine(QPointF(6, 10), QPointF(14, 10));
}

void DrawPoints(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  for (QPointF v : {QPointF(2, 6), QPointF(10, 6), QPointF(10, 14), QPointF(2, 14), QPointF(6, 2), QPointF(14, 2),
                    QPointF(14, 10), QPointF(6, 10)})
    p.drawEllipse(v, 1.3, 1.3);
}

void DrawOrthographic(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kLightBlue);
  p.drawRect(QRectF(1.5, 4.5, 8, 8));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6.5, 1.5, 8, 8));
  for (QPointF d : {QPointF(0, 0), QPointF(8, 0), QPointF(0, 8), QPointF(8, 8)})
    p.drawLine(QPointF(1.5, 4.5) + d, QPointF(6.5, 1.5) + d);
}

void DrawPerspective(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kLightBlue);
  p.drawRect(QRectF(1.5, 2.5, 9, 10));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(10.5, 5.5, 4, 4));
  p.drawLine(QPointF(1.5, 2.5), QPointF(10.5, 5.5));
  p.drawLine(QPointF(1.5, 12.5), QPointF(10.5, 9.5));
  p.drawLine(QPointF(10.5, 2.5), QPointF(14.5, 5.5));
  p.drawLine(QPointF(10.5, 12.5), QPointF(14.5, 9.5));
}

void DrawSnapToClipboard(QPainter& p) {
  p.setPen(Pen(QColor(110, 70, 30)));
  p.setBrush(QColor(190, 140, 80));
  p.drawRoundedRect(QRectF(2, 2, 12, 12.5), 1, 1);
  Page(p, QRectF(4, 4, 8, 9));
  p.setPen(Pen(kInk));
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(QRectF(5.5, 0.5, 5, 3));
  p.setPen(Qt::NoPen);
  p.setBrush(kLightBlue);
  p.drawRect(QRectF(5.5, 6, 5, 5));
}

void DrawHelp(QPainter& p) {
  p.setPen(Pen(kBlue.darker(130)));
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(8, 7.5), 6.5, 6.5);
  QFont font;
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(1.5, 1, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

// Program icon (32 x 32): a shaded mesh cube.
void DrawProgramIcon(QPainter& p) {
  p.scale(2.0, 2.0);
  FillCube(p);
  CubeOutline(p, QColor(20, 40, 90));
  CubeDiagonals(p, QColor(20, 40, 90));
}

// Document icon (32 x 32): a page with a folded corner and a cube on it.
void DrawDocumentIcon(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(Qt::white);
  p.drawPolygon(Poly({{5, 1}, {21, 1}, {27, 7}, {27, 31}, {5, 31}}));
  p.drawPolyline(Poly({{21, 1}, {21, 7}, {27, 7}}));
  p.translate(7, 12);
  p.scale(1.1, 1.1);
  FillCube(p);
  CubeOutline(p, QColor(20, 40, 90));
}

constexpr int kIconGrid = 32;  // the program and document icons are drawn in a 32 x 32 grid

Drawing IconDrawing(UINT id) {
  if (id == IDR_MAINFRAME) return DrawProgramIcon;
  if (id == IDR_ZYNVIEWERTYPE) return DrawDocumentIcon;
  return nullptr;
}

Drawing ToolBarDrawing(UINT command) {
  switch (command) {
    case ID_FILE_OPEN: return DrawOpen;
    case ID_FILE_SAVE_AS: return DrawSave;
    case ID_FILE_PRINT: return DrawPrint;
    case ID_FILE_PRINT_PREVIEW: return DrawPrintPreview;
    case ID_VIEW_ORBIT: return DrawOrbit;
    case ID_VIEW_PAN: return DrawPan;
    case ID_VIEW_ZOOM: return DrawZoom;
    case ID_VIEW_ZOOMWINDOW: return DrawZoomWindow;
    case ID_VIEW_ZOOMEXTENTS: return DrawZoomExtents;
    case ID_VIEW_SOLIDFEATURES: return DrawSolidFeatures;
    case ID_VIEW_SOLIDWIREFRAME: return DrawSolidWireframe;
    case ID_VIEW_SOLID: return DrawSolid;
    case ID_VIEW_WIREFRAME: return DrawWireframe;
    case ID_VIEW_POINTS: return DrawPoints;
    case ID_VIEW_ORTHOGRAPHIC: return DrawOrthographic;
    case ID_VIEW_PERSPECTIVE: return DrawPerspective;
    case ID_VIEW_SNAPTOCLIPBOARD: return DrawSnapToClipboard;
    case ID_HELP_CONTENTS: return DrawHelp;
    default: return nullptr;
  }
}

// Cursors (32 x 32, hot spot in the middle): white-edged black strokes, readable on any background.
QCursor MakeCursor(const Drawing& draw) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const auto& [color, width] : {std::pair<QColor, qreal>{Qt::white, 4.0}, {Qt::black, 1.6}}) {
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    painter.restore();
  }
  painter.end();
  return QCursor(pixmap, 16, 16);
}

void OrbitCursor(QPainter& p) {
  p.drawArc(QRectF(5, 9, 22, 14), 200 * 16, 300 * 16);
  Arrow(p, QPointF(10, 22.5), QPointF(6, 19.5), 4);
  p.drawEllipse(QPointF(16, 16), 1.5, 1.5);
}

void PanCursor(QPainter& p) {
  const QPointF c(16, 16);
  Arrow(p, c, QPointF(16, 4), 4);
  Arrow(p, c, QPointF(16, 28), 4);
  Arrow(p, c, QPointF(4, 16), 4);
  Arrow(p, c, QPointF(28, 16), 4);
}

void ZoomCursor(QPainter& p) {
  p.drawEllipse(QPointF(16, 16), 7, 7);
  p.drawLine(QPointF(21, 21), QPointF(28, 28));
  p.drawLine(QPointF(13, 16), QPointF(19, 16));
  p.drawLine(QPointF(16, 13), QPointF(16, 19));
}

void ZoomWindowCursor(QPainter& p) {
  p.drawLine(QPointF(16, 6), QPointF(16, 26));
  p.drawLine(QPointF(6, 16), QPointF(26, 16));
  p.drawRect(QRectF(19, 19, 9, 7));
}

}  // namespace

namespace res {

QIcon LoadIcon(UINT id) {
  const Drawing drawing = IconDrawing(id);
  return drawing ? MakeIcon(drawing, kIconGrid, kIconGrid) : QIcon();
}

QImage RenderIcon(UINT id, int size) {
  const Drawing drawing = IconDrawing(id);
  return drawing ? RenderImage(drawing, kIconGrid, kIconGrid, static_cast<qreal>(size) / kIconGrid) : QImage();
}

QIcon LoadToolBarButton(UINT toolBarId, UINT commandId) {
  const ToolBarResource* toolBar = FindToolBar(toolBarId);
  const Drawing drawing = ToolBarDrawing(commandId);
  if (!toolBar || !drawing) return QIcon();
  return MakeIcon(drawing, toolBar->buttonWidth, toolBar->buttonHeight);
}

QCursor LoadCursor(UINT id) {
  switch (id) {
    case IDC_CURSOR_ORBIT: return MakeCursor(OrbitCursor);
    case IDC_CURSOR_PAN: return MakeCursor(PanCursor);
    case IDC_CURSOR_ZOOM: return MakeCursor(ZoomCursor);
    case IDC_CURSOR_ZOOMWINDOW: return MakeCursor(ZoomWindowCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace res
