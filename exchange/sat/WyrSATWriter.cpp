#include "WyrSATWriter.h"

#include <charconv>
#include <cstring>

#include "WyrOutputFile.h"

#include "WyrACISAttribute.h"
#include "WyrACISCurve.h"
#include "WyrACISGeometry.h"
#include "WyrACISRoot.h"
#include "WyrACISSurface.h"
#include "WyrACISTopology.h"

using namespace ACISLink;

namespace {
const char* Closure(bool periodic, bool closed) { return periodic ? "periodic" : closed ? "closed" : "open"; }

bool IsForward(const WyrACISEntity* entity) {
  const auto* directed = dynamic_cast<const WyrACISHasDirection*>(entity);
  return !directed || directed->IsForward();
}

// The lines that close an exact curve's sub-record: no surfaces, no parameter curves.
const char* const kExactCurveTail[] = {"null_surface", "null_surface", "nullbs", "nullbs", "I I", "0", "0", "0"};

constexpr size_t kTextCapacity = size_t{1} << 16;
// Room for one number and its blank: the longest double in fixed notation has 309 digits before
// the point.
constexpr size_t kNumberRoom = 400;

uint32_t g_lastWriter = 0;
}  // namespace

WyrSATWriter::WyrSATWriter(const char* path)
    : m_serial(NextEntityMark(g_lastWriter, UINT32_MAX)), m_output(path ? new WyrOutputFile(path) : nullptr) {
  if (m_output) m_file = m_output->Stream();
  if (m_file) m_text.reset(new char[kTextCapacity]);
}

WyrSATWriter::~WyrSATWriter() {
  if (m_file) Close();
}

bool WyrSATWriter::Close() {
  if (!m_file) return false;
  WriteToken("End-of-ACIS-data");
  FlushText();
  m_file = nullptr;
  return m_output->Commit();
}

void WyrSATWriter::Discard() {
  m_file = nullptr;
  m_textUsed = 0;
  if (m_output) m_output->Discard();
}

// Lexical pieces ---------------------------------------------------------------------------------

void WyrSATWriter::FlushText() {
  // A failed write marks the stream, so that Close reports it.
  if (m_textUsed > 0) m_output->Write(m_text.get(), m_textUsed);
  m_textUsed = 0;
}

char* WyrSATWriter::Room(size_t size) {
  if (kTextCapacity - m_textUsed < size) FlushText();
  return m_text.get() + m_textUsed;
}

void WyrSATWriter::Append(const char* text, size_t size) {
  if (size > kTextCapacity / 2) {
    FlushText();
    m_output->Write(text, size);
    return;
  }
  std::memcpy(Room(size), text, size);
  m_textUsed += size;
}

void WyrSATWriter::Print(const char* text) {
  if (m_file && text) Append(text, std::strlen(text));
}

void WyrSATWriter::WriteToken(const char* text) {
  if (!m_file) return;
  Append(text, std::strlen(text));
  *Room(1) = ' ';
  ++m_textUsed;
}

void WyrSATWriter::WriteInt(int value) {
  if (!m_file) return;
  char* at = Room(kNumberRoom);
  at = std::to_chars(at, at + kNumberRoom, value).ptr;
  *at++ = ' ';
  Wrote(at);
}

// to_chars with a precision writes what printf writes for "%.*e" and "%.*f" in the "C" locale.
void WyrSATWriter::WriteDouble(double value) {
  if (!m_file) return;
  char* at = Room(kNumberRoom);
  at = std::to_chars(at, at + kNumberRoom - 1, value, std::chars_format::scientific, m_precision).ptr;
  *at++ = ' ';
  Wrote(at);
}

void WyrSATWriter::WriteReal(double value) {
  if (!m_file) return;
  char* at = Room(kNumberRoom);
  at = std::to_chars(at, at + kNumberRoom - 1, value, std::chars_format::fixed, m_precision).ptr;
  *at++ = ' ';
  Wrote(at);
}

void WyrSATWriter::WritePointer(const WyrACISEntity* entity) {
  if (!m_file) return;
  char* at = Room(kNumberRoom);
  *at++ = '$';
  at = std::to_chars(at, at + kNumberRoom - 2, entity ? entity->GetIndex() : -1).ptr;
  *at++ = ' ';
  Wrote(at);
}

void WyrSATWriter::WriteSense(bool forward) { WriteToken(forward ? "forward" : "reversed"); }

void WyrSATWriter::WriteString(const char* text, bool asToken) {
  WriteInt(static_cast<int>(std::strlen(text)));
  WriteTokenOrRaw(text, asToken);
}

void WyrSATWriter::WriteTokenOrRaw(const char* text, bool asToken) {
  if (asToken)
    WriteToken(text);
  else
    Print(text);
}

void WyrSATWriter::EndRecord() { Print("#\n"); }

void WyrSATWriter::WriteDoubles(const SACISPoint3d& point) {
  WriteDouble(point.X());
  WriteDouble(point.Y());
  WriteDouble(point.Z());
}

void WyrSATWriter::WriteReals(const SACISPoint3d& point) {
  WriteReal(point.X());
  WriteReal(point.Y());
  WriteReal(point.Z());
}

void WyrSATWriter::WriteRange(double start, double end) {
  WriteToken("F");
  WriteReal(start);
  WriteToken("F");
  WriteReal(end);
}

void WyrSATWriter::WriteKnots(const std::vector<double>& knots, const std::vector<int>& multiplicities) {
  for (size_t i = 0; i < knots.size(); ++i) {
    WriteReal(knots[i]);
    WriteInt(i < multiplicities.size() ? multiplicities[i] : 1);
  }
}

void WyrSATWriter::WriteAttributePointer(const WyrACISEntity& entity) { WritePointer(entity.GetLink(Attribute)); }

void WyrSATWriter::BeginSubtype(const WyrACISEntityGeom& entity) {
  if (FindSubtype(&entity) < 0) {
    entity.m_subRecordPosition = m_subRecordCount++;
    entity.m_subRecordWriter = m_serial;
  }
  WriteToken("{");
}

void WyrSATWriter::EndSubtype(const WyrACISEntityGeom&) { WriteToken("}"); }

int WyrSATWriter::FindSubtype(const WyrACISEntity* entity) const {
  const auto* geometry = dynamic_cast<const WyrACISEntityGeom*>(entity);
  return geometry && geometry->m_subRecordWriter == m_serial ? geometry->m_subRecordPosition : -1;
}

// Header -----------------------------------------------------------------------------------------

bool WyrSATWriter::WriteHeader(int bodyCount, double millimetersPerUnit, double tolerance) {
  if (!m_file || m_headerWritten) return false;
  WriteInt(GetVersion());
  WriteInt(0);
  WriteInt(bodyCount);
  WriteInt(0);
  Print("\n");
  WriteString("SATWriter", true);
  WriteString("ACIS 6.0.3 NT", true);
  const time_t now = m_headerTimeSet ? m_headerTime : std::time(nullptr);
  char date[64] = "";  // ctime's text: 24 characters and a line feed
  if (!ctime_r(&now, date)) std::strcpy(date, "Thu Jan  1 00:00:00 1970\n");
  WriteString(date, false);
  WriteDouble(millimetersPerUnit);
  WriteDouble(tolerance);
  WriteDouble(tolerance * 0.01);
  Print("\n");
  m_headerWritten = true;
  return true;
}

// Records of the topology --------------------------------------------------------------------

int WyrSATWriter::WriteBody(const WyrACISBody& body) {
  WriteToken("body");
  WriteAttributePointer(body);
  WritePointer(body.GetLink(Lump));
  WritePointer(body.GetLink(Wire));
  WritePointer(body.GetLink(Transform));
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteLump(const WyrACISLump& lump) {
  WriteToken("lump");
  WriteAttributePointer(lump);
  WritePointer(lump.GetLink(NextLump));
  WritePointer(lump.GetLink(Shell));
  WritePointer(lump.GetLink(Body));
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteShell(const WyrACISShell& shell) {
  WriteToken("shell");
  WriteAttributePointer(shell);
  WritePointer(shell.GetLink(NextShell));
  WriteToken("$-1");
  WritePointer(shell.GetLink(Face));
  WriteToken("$-1");
  WritePointer(shell.GetLink(Lump));
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteWire(const WyrACISWire& wire) {
  WriteToken("wire");
  WriteAttributePointer(wire);
  WritePointer(wire.GetLink(NextWire));
  WritePointer(wire.GetLink(FirstCoEdge));
  WritePointer(wire.GetLink(Body));
  WriteToken("$-1");
  WriteToken("out");
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteFace(const WyrACISFace& face) {
  WriteToken("face");
  WriteAttributePointer(face);
  WritePointer(face.GetLink(NextFace));
  WritePointer(face.GetLink(Loop));
  WritePointer(face.GetLink(Shell));
  WriteToken("$-1");
  WritePointer(face.GetLink(ACISLink::Surface));
  WriteSense(face.IsForward());
  WriteToken("single");
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteLoop(const WyrACISLoop& loop) {
  WriteToken("loop");
  WriteAttributePointer(loop);
  WritePointer(loop.GetLink(NextLoop));
  WritePointer(loop.GetLink(FirstCoEdge));
  WritePointer(loop.GetLink(Face));
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteCoEdge(const WyrACISCoEdge& coedge) {
  WriteToken("coedge");
  WriteAttributePointer(coedge);
  WritePointer(coedge.GetLink(NextCoEdge));
  WritePointer(coedge.GetLink(PrevCoEdge));
  WritePointer(coedge.GetLink(PartnerCoEdge));
  WritePointer(coedge.GetLink(ACISLink::Edge));
  WriteSense(coedge.IsForward());
  WritePointer(coedge.GetLink(Loop) ? coedge.GetLink(Loop) : coedge.GetLink(Wire));
  WritePointer(coedge.GetLink(PCurve));
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteEdge(const WyrACISEdge& edge) {
  WriteToken("edge");
  WriteAttributePointer(edge);
  WritePointer(edge.GetLink(StartVertex));
  WritePointer(edge.GetLink(EndVertex));
  WritePointer(edge.GetLink(FirstCoEdge));
  WritePointer(edge.GetLink(Curve));
  WriteSense(edge.IsForward());
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteVertex(const WyrACISVertex& vertex) {
  WriteToken("vertex");
  WriteAttributePointer(vertex);
  WritePointer(vertex.GetLink(ACISLink::Edge));
  WritePointer(vertex.GetLink(ACISLink::Point));
  EndRecord();
  return 0;
}

int WyrSATWriter::WritePoint(const WyrACISPoint3d& point) {
  WriteToken("point");
  WriteAttributePointer(point);
  WriteDoubles(point.GetPosition());
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteRoot(const WyrACISRoot&) { return 0; }

int WyrSATWriter::WriteACIColorAttrib(const WyrACISAttrACIColor& attribute) {
  WriteToken("color-adesk-attrib");
  WriteAttributePointer(attribute);
  WritePointer(attribute.GetLink(NextAttribute));
  WritePointer(attribute.GetLink(PrevAttribute));
  WritePointer(attribute.GetLink(Owner));
  WriteInt(attribute.GetColorIndex());
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteRGBColorAttrib(const WyrACISAttrRGBColor& attribute) {
  WriteToken("rgb_color-st-attrib");
  WriteAttributePointer(attribute);
  WritePointer(attribute.GetLink(NextAttribute));
  WritePointer(attribute.GetLink(PrevAttribute));
  WritePointer(attribute.GetLink(Owner));
  double red, green, blue;
  attribute.GetColor(red, green, blue);
  WriteReal(red);
  WriteReal(green);
  WriteReal(blue);
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteTransform(const double matrix[9], const double translation[3], double scale) {
  WriteToken("transform");
  WritePointer(nullptr);
  for (int i = 0; i < 9; ++i) WriteReal(matrix[i]);
  for (int i = 0; i < 3; ++i) WriteReal(translation[i]);
  WriteReal(scale);
  WriteToken("no_rotate");
  WriteToken("no_reflect");
  WriteToken("no_shear");
  EndRecord();
  return 0;
}

// Curves -----------------------------------------------------------------------------------------

int WyrSATWriter::WriteCurve(const WyrACISCurve3d& curve, bool embedded) {
  double start = 0.0, end = 0.0;
  curve.GetRange(start, end);
  Print(curve.GetPrefix());
  if (embedded) {
    Print(" ");
  } else {
    WriteToken("-curve");
    WriteAttributePointer(curve);
  }
  curve.WriteData(*this);
  WriteRange(start, end);
  if (embedded)
    Print("\n");
  else
    EndRecord();
  return 0;
}

int WyrSATWriter::WriteEllipseData(const WyrACISCurve3d_Ellipse& ellipse) {
  WriteDoubles(ellipse.GetCenter());
  WriteReals(ellipse.GetNormal());
  WriteReals(ellipse.GetMajorAxis());
  WriteReal(ellipse.GetRadiusRatio());
  return 0;
}

int WyrSATWriter::WriteStraightData(const WyrACISCurve3d_Straight& straight) {
  WriteDoubles(straight.GetRoot());
  WriteDoubles(straight.GetDirection());
  return 0;
}

int WyrSATWriter::WriteExactCur(const WyrACISCurve3d_NURBS& curve) {
  WriteSense(curve.IsForward());
  BeginSubtype(curve);
  WriteToken("exactcur");
  WriteToken(curve.m_rational ? "nurbs" : "nubs");
  WriteInt(curve.m_degree);
  WriteToken(Closure(curve.m_periodic, curve.m_closed));
  WriteInt(static_cast<int>(curve.m_knots.size()));
  Print("\n\t");
  WriteKnots(curve.m_knots, curve.m_multiplicities);
  Print("\n");
  for (size_t i = 0; i < curve.m_points.size(); ++i) {
    Print("\t");
    WriteDoubles(curve.m_points[i]);
    if (curve.m_rational) WriteReal(i < curve.m_weights.size() ? curve.m_weights[i] : 1.0);
    Print("\n");
  }
  Print("\t");
  WriteDouble(curve.m_tolerance);
  Print("\n");
  for (const char* line : kExactCurveTail) {
    Print("\t");
    Print(line);
    Print("\n");
  }
  Print("\t");
  WriteRange(curve.m_rangeStart, curve.m_rangeEnd);
  EndSubtype(curve);
  return 0;
}

int WyrSATWriter::WritePCurve(const WyrACISCurve2d& pcurve) {
  WriteToken("pcurve");
  WriteAttributePointer(pcurve);
  WriteToken("0");
  WriteSense(pcurve.IsForward());
  BeginSubtype(pcurve);
  WriteToken("exppc");
  WriteToken(pcurve.m_rational ? "nurbs" : "nubs");
  WriteInt(pcurve.m_degree);
  WriteToken(Closure(pcurve.m_periodic, pcurve.m_closed));
  WriteInt(static_cast<int>(pcurve.m_knots.size()));
  Print("\n\t");
  WriteKnots(pcurve.m_knots, pcurve.m_multiplicities);
  Print("\n");
  for (size_t i = 0; i < pcurve.m_points.size(); ++i) {
    Print("\t");
    WriteDouble(pcurve.m_points[i].u);
    WriteDouble(pcurve.m_points[i].v);
    if (pcurve.m_rational) WriteReal(i < pcurve.m_weights.size() ? pcurve.m_weights[i] : 1.0);
    Print("\n");
  }
  Print("\t");
  WriteDouble(pcurve.m_tolerance);
  Print("\n\t");
  // The surface the curve lies on, by its position among the sub-records written so far.
  const WyrACISEntity* face = pcurve.GetLink(ACISLink::Face);
  const int position = face ? FindSubtype(face->GetLink(ACISLink::Surface)) : -1;
  if (position >= 0) {
    WriteToken("spline");
    WriteSense(IsForward(face));
    WriteToken("{ ref");
    WriteInt(position);
    Print("} I I I I\n");
  } else {
    Print("null_surface\n");
  }
  Print("\t");
  EndSubtype(pcurve);
  WriteToken("0 0");
  EndRecord();
  return 0;
}

// Surfaces ---------------------------------------------------------------------------------------

int WyrSATWriter::WriteSurface(const WyrACISSurface& surface) {
  surface.WriteData(*this);
  EndRecord();
  return 0;
}

int WyrSATWriter::WriteSplineSurface(const WyrACISSurface_BSpline& surface) {
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  surface.GetURange(u0, u1);
  surface.GetVRange(v0, v1);
  WriteToken("spline-surface");
  WriteAttributePointer(surface);
  WriteSense(surface.IsForward());
  BeginSubtype(surface);
  surface.WriteSubtype(*this);  // a failed sub-record still gets its end and ranges
  EndSubtype(surface);
  WriteRange(u0, u1);
  WriteRange(v0, v1);
  return 0;
}

int WyrSATWriter::WriteExactSur(const WyrACISSurface_NURBS& surface) {
  const bool rational = surface.m_rationalU || surface.m_rationalV;
  WriteToken("exactsur");
  WriteToken(rational ? "nurbs" : "nubs");
  WriteInt(surface.m_degreeU);
  WriteInt(surface.m_degreeV);
  if (surface.m_rationalU && surface.m_rationalV)
    WriteToken("both");
  else if (surface.m_rationalU)
    WriteToken("u");
  else if (surface.m_rationalV)
    WriteToken("v");
  WriteToken(Closure(surface.m_periodicU, surface.m_closedU));
  WriteToken(Closure(surface.m_periodicV, surface.m_closedV));
  WriteToken(surface.GetSingularUText());
  WriteToken(surface.GetSingularVText());
  WriteInt(static_cast<int>(surface.m_knotsU.size()));
  WriteInt(static_cast<int>(surface.m_knotsV.size()));
  Print("\n\t");
  WriteKnots(surface.m_knotsU, surface.m_multiplicitiesU);
  Print("\n\t");
  WriteKnots(surface.m_knotsV, surface.m_multiplicitiesV);
  Print("\n");
  const size_t uCount = surface.m_net.size();
  const size_t vCount = uCount ? surface.m_net[0].size() : 0;
  for (size_t v = 0; v < vCount; ++v) {
    for (size_t u = 0; u < uCount; ++u) {
      if (v >= surface.m_net[u].size()) continue;
      Print("\t");
      WriteDoubles(surface.m_net[u][v]);
      if (rational) {
        const bool weighted = u < surface.m_weights.size() && v < surface.m_weights[u].size();
        WriteReal(weighted ? surface.m_weights[u][v] : 1.0);
      }
      Print("\n");
    }
  }
  Print("\t");
  WriteDouble(surface.m_tolerance);
  Print("\n");
  for (int i = 0; i < 6; ++i) Print("\t0\n");
  Print("\t");
  WriteToken("F 1 F 0 F 1 F 0");
  return 0;
}

int WyrSATWriter::WriteRotSur(const WyrACISSurface_Revolution& surface) {
  WriteToken("rotsur");
  if (!surface.m_profile) return -1;
  Print("\n\t");
  WriteCurve(*surface.m_profile, true);
  Print("\t");
  WriteDoubles(surface.m_axisRoot);
  WriteDoubles(surface.GetAxisDirection());
  Print("\n\t");
  WriteRange(surface.m_uStart, surface.m_uEnd);
  WriteRange(surface.m_vStart, surface.m_vEnd);
  Print("\n");
  for (int i = 0; i < 6; ++i) Print("\t0\n");
  Print("\t");
  return 0;
}

int WyrSATWriter::WriteSumSur(const WyrACISSurface_SumSurf& surface) {
  WriteToken("sumsur");
  if (!surface.m_firstCurve || !surface.m_secondCurve) return -1;
  Print("\n\t");
  WriteCurve(*surface.m_firstCurve, true);
  Print("\t");
  WriteCurve(*surface.m_secondCurve, true);
  Print("\t");
  WriteDoubles(surface.m_baseVector);
  Print("\n\t");
  WriteRange(surface.m_uStart, surface.m_uEnd);
  WriteRange(surface.m_vStart, surface.m_vEnd);
  Print("\n");
  for (int i = 0; i < 6; ++i) Print("\t0\n");
  Print("\t");
  return 0;
}

int WyrSATWriter::WriteConeSurface(const double center[3], const double normal[3], const double majorAxis[3],
                                   double ratio, double sineAngle, double cosineAngle, double scale, bool forward) {
  WriteToken("cone-surface");
  WritePointer(nullptr);
  for (int i = 0; i < 3; ++i) WriteReal(center[i]);
  for (int i = 0; i < 3; ++i) WriteReal(normal[i]);
  for (int i = 0; i < 3; ++i) WriteReal(majorAxis[i]);
  WriteReal(ratio);
  WriteToken("I I");
  WriteReal(sineAngle);
  WriteReal(cosineAngle);
  WriteReal(scale);
  WriteSense(forward);
  WriteToken("I I I I");
  return 0;
}
