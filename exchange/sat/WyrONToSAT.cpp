/*
 * Converts the objects of a 3DM model into ACIS bodies gathered under one root and writes them as
 * SAT. Control runs from ConvertFile through ConvertModel to ConvertObject, which chooses by
 * object type and is called again by ConvertInstanceRef for the members of a definition. The
 * colour in effect travels along as a stack: a caller appends an object's own colour before the
 * call and removes it afterwards. WriteSAT comes last and uses the unit factor that ConvertModel
 * stored. Mesh geometry is made during that call, so a file's model and placed mesh copies are
 * kept as members.
 */
#include "WyrONToSAT.h"

#include <memory>
#include <new>

#include "WyrACISAttribute.h"
#include "WyrACISCurve.h"
#include "WyrACISGeometry.h"
#include "WyrACISRoot.h"
#include "WyrACISTopology.h"
#include "WyrACIS_ONFaceBehaviour.h"
#include "WyrOutputFile.h"
#include "WyrSATFile.h"
#include "opennurbs_binary_file.h"
#include "opennurbs_brep.h"
#include "opennurbs_curve.h"
#include "opennurbs_extensions.h"
#include "opennurbs_instance.h"
#include "opennurbs_mesh.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_textlog.h"

namespace {

// A model record for a placed copy of an instance member: owns the copy, keeps the attributes.
ONX_Model_Object PlacedCopy(const ONX_Model_Object& member, ON_Geometry* copy) {
  ONX_Model_Object placed;
  placed.m_attributes = member.m_attributes;
  placed.m_object = copy;
  // The record deletes the copy when it goes away, so the caller must not delete it as well.
  placed.m_bDeleteObject = true;
  return placed;
}

}  // namespace

WyrONToSAT::WyrONToSAT(const char* logPath, int colorMode, const double* tolerance)
    : m_colorMode(colorMode),
      m_tolerance(tolerance ? *tolerance : 1e-6),
      m_edgeForm(std::make_unique<ON_NurbsCurve>()),
      m_trimForm(std::make_unique<ON_NurbsCurve>()) {
  if (logPath && *logPath) {
    m_logFile = std::make_unique<WyrOutputFile>(logPath);
    // A file that did not open is dropped at once: the log then falls back to standard error, and
    // the destructor finds nothing to commit.
    if (!m_logFile->IsOpen()) m_logFile.reset();
  }
  // Never standard output: a SAT file may be going there.
  m_log = std::make_unique<ON_TextLog>(m_logFile ? m_logFile->Stream() : stderr);
  m_root = CreateACISRoot();
}

WyrONToSAT::~WyrONToSAT() {
  // The text log writes into the stream of m_logFile, so it has to go before that file is
  // committed.
  m_log.reset();
  // Saving the log names a file, which takes memory; when there is none left the log is given up
  // (its temporary goes with m_logFile) rather than ending the process from a destructor.
  try {
    if (m_logFile) m_logFile->Commit();
  } catch (const std::bad_alloc&) {
  }
  ResetCaches();
}

int WyrONToSAT::WriteSAT(WyrSATWriter* writer) {
  // The factor and the tolerance are handed over as they stand now; a converter that has seen no
  // model still has the factor 1.0.
  return WriteACISEntities(writer, *m_root, m_millimetersPerUnit, m_tolerance);
}

// Files and models ---------------------------------------------------------------------------

int WyrONToSAT::ConvertFile(const char* path) {
  ON::Begin();
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) {
    m_log->PrintString("ERROR: can not open file\n");
    return -1;
  }
  // Kept until the records are written: its meshes' geometry is made then.
  m_fileModel = std::make_unique<ONX_Model>();
  ONX_Model& model = *m_fileModel;
  bool read;
  {
    // The archive works on the open file, so its scope ends before fclose.
    ON_BinaryFile archive(ON::read3dm, file);
    read = model.Read(archive, nullptr);
  }
  std::fclose(file);
  if (!read) {
    m_log->PrintString("ERROR: can not read file\n");
    return -1;
  }
  const int result = ConvertModel(model);
  return result < 0 ? result : result > 0 ? 1 : 0;
}

int WyrONToSAT::ConvertModel(const ONX_Model& model) {
  if (!model.IsValid(nullptr)) {
    m_log->PrintString("ERROR: invalid model\n");
    return -1;
  }
  // No coordinate is scaled here. SetUnits stores the factor that WriteSAT passes on with the
  // entities.
  SetUnits(model.m_settings.m_ModelUnitsAndTolerances.m_unit_system);
  bool anyProblem = false;
  ColorStack colors;
  for (int i = 0; i < model.m_object_table.Count(); ++i) {
    const ONX_Model_Object& record = model.m_object_table[i];
    // Members of instance definitions sit in the same table as ordinary objects. Without this test
    // they would also appear unplaced, beside the copies that ConvertInstanceRef makes for their
    // references.
    if (record.m_attributes.Mode() == ON::idef_object) continue;
    ON_Color color;
    const bool colored = GetObjectColor(model, record, color) == 0;
    if (colored) colors.Append(color);
    // The call stands left of the ||, so it still runs once a problem has been noted. A failed
    // object does not count as a problem: results of -1, 0 and 1 give 1, while -1 and 0 give 0.
    anyProblem = ConvertObject(model, record, colors) > 0 || anyProblem;
    if (colored) colors.Remove();
  }
  return anyProblem ? 1 : 0;
}

int WyrONToSAT::ConvertObject(const ONX_Model& model, const ONX_Model_Object& record, ColorStack& colors) {
  const ON_Object* object = record.m_object;
  if (!object) return -1;
  m_log->PrintString("BEGIN: process object\n");
  // The last colour appended is the nearest one, and an empty stack means no colour attribute. The
  // pointer goes into the stack's own array and may dangle after an Append, which is why the
  // instance case passes on the stack and not this pointer.
  const ON_Color* color = colors.Count() > 0 ? &colors[colors.Count() - 1] : nullptr;
  int result = -1;
  switch (object->ObjectType()) {
    case ON::curve_object:
      result = ConvertCurve(ON_Curve::Cast(object), color);
      break;
    case ON::brep_object: {
      const ON_Brep* brep = ON_Brep::Cast(object);
      // The outcome is dropped on purpose: a brep that fails the checks is still converted, and
      // the result of ConvertBrep alone decides how the object is reported.
      CheckBrep(brep);
      result = ConvertBrep(brep, color);
      break;
    }
    case ON::mesh_object:
      result = ConvertMesh(ON_Mesh::Cast(object), color);
      break;
    case ON::instance_reference: {
      const ON_InstanceRef* reference = ON_InstanceRef::Cast(object);
      result = reference ? ConvertInstanceRef(model, *reference, colors) : -1;
      break;
    }
    default:
      m_log->PrintString("ERROR: Unsupported type of OpenNURBS object\n");
      result = -1;
      break;
  }
  if (result < 0) {
    m_log->PrintString("END: object process failed\n");
    return result;
  }
  if (result == 0) {
    m_log->PrintString("END: object process successfull\n");
    return 0;
  }
  m_log->PrintString("END: object process finished with non-critical errors\n");
  return 1;
}

int WyrONToSAT::ConvertInstanceRef(const ONX_Model& model, const ON_InstanceRef& reference, ColorStack& colors) {
  const int idefIndex = model.IDefIndex(reference.m_instance_definition_uuid);
  if (idefIndex < 0) {
    m_log->PrintString("ERROR: Can not found instance definition\n");
    return -1;
  }
  const ON_InstanceDefinition& definition = model.m_idef_table[idefIndex];
  // The objects of a linked definition belong to another file, which this converter does not open,
  // so both linked kinds are refused, even the one that embeds a copy.
  if (definition.m_idef_update_type == ON_InstanceDefinition::linked_def ||
      definition.m_idef_update_type == ON_InstanceDefinition::linked_and_embedded_def) {
    m_log->PrintString("ERROR: unsupport external link:\n");
    m_log->PrintString("\t");
    m_log->PrintString(ON_String(definition.m_source_archive).Array());
    m_log->PrintString("\n");
    return -1;
  }
  bool anyProblem = false;
  for (int i = 0; i < definition.m_object_uuid.Count(); ++i) {
    const int objectIndex = model.ObjectIndex(definition.m_object_uuid[i]);
    if (objectIndex < 0) {
      m_log->PrintString("ERROR: Can not found sub-instance definition\n");
      return -1;
    }
    const ONX_Model_Object& member = model.m_object_table[objectIndex];
    if (!member.m_object) {
      m_log->PrintString("ERROR: referance has not any object\n");
      return -1;
    }
    const ON_Geometry* geometry = ON_Geometry::Cast(member.m_object);
    if (!geometry) {
      m_log->PrintString("ERROR: Can not transform non-geometric object\n");
      return -1;
    }
    // The member is placed on a copy, so the caller's model stays as it is.
    ON_Geometry* copy = ON_Geometry::Cast(geometry->DuplicateObject());
    if (!copy) return -1;
    // Some curves and surfaces cannot hold the result of a general transformation in their own
    // form: an arc scaled unevenly is no longer an arc. They have to change to a deformable form
    // before Transform.
    copy->MakeDeformable();
    // For a member that is itself an instance reference, this puts the outer transformation in
    // front of the inner one. An outer shift of 10 along x and an inner shift of 5 thus place the
    // innermost objects at 15 when ConvertObject comes back here.
    copy->Transform(reference.m_xform);
    ONX_Model_Object placed = PlacedCopy(member, copy);
    ON_Color color;
    // The copy carries the member's attributes, so a member with its own colour overrides the
    // colour of the reference; one without it keeps what is on top of the stack.
    const bool colored = GetObjectColor(model, placed, color) == 0;
    if (colored) colors.Append(color);
    const int result = ConvertObject(model, placed, colors);
    if (colored) colors.Remove();
    // A mesh is kept until the records are written: its geometry is made then.
    if (ON_Mesh::Cast(placed.m_object)) m_placedCopies.push_back(std::move(placed));
    if (result < 0) return result;
    anyProblem = result > 0 || anyProblem;
  }
  return anyProblem ? 1 : 0;
}

// Free curves --------------------------------------------------------------------------------

WyrACISAttrColor* WyrONToSAT::CreateColorAttribute(const ON_Color& color) const {
  WyrACISAttrColor* attribute = m_colorMode == 0 ? static_cast<WyrACISAttrColor*>(CreateACISACIColor())
                                                 : static_cast<WyrACISAttrColor*>(CreateACISRGBColor());
  attribute->SetColor(color.Red(), color.Green(), color.Blue());
  return attribute;
}

int WyrONToSAT::ConvertCurve(const ON_Curve* curve, const ON_Color* color) {
  WyrACISBody* body = CreateACISBody();
  WyrACISWire* wire = CreateACISWire();
  wire->SetBody(body);
  body->SetWire(wire);
  // One attribute entity is made for the whole curve and added to the edge of each piece.
  WyrACISAttrColor* attribute = color ? CreateColorAttribute(*color) : nullptr;

  WyrACIS_ONFaceBehaviour_Curves pieces;
  ON_Interval range;
  WyrACISCurve3d* entity = nullptr;
  if (!curve || !pieces.ConvertCurve(curve, curve->Domain(), range, entity, m_tolerance)) {
    m_log->PrintString("ERROR: can not convert curve3d to ACIS\n");
    return -1;
  }
  WyrACISVertex* previousEnd = nullptr;
  WyrACISCoEdge* previous = nullptr;
  // The pieces form one open chain in which neighbours share a vertex: three pieces give three
  // edges, three coedges and four vertices. It relies on the pieces coming in order along the
  // curve.
  for (const SACISCurveSegment& segment : pieces.GetSegments()) {
    WyrACISVertex* start = previousEnd;
    if (!start) CreateVertex(ON_3dPoint(segment.start.X(), segment.start.Y(), segment.start.Z()), start);
    WyrACISVertex* end = nullptr;
    CreateVertex(ON_3dPoint(segment.end.X(), segment.end.Y(), segment.end.Z()), end);
    WyrACISEdge* edge = CreateACISEdge();
    edge->SetStartVertex(start);
    edge->SetEndVertex(end);
    // The edge's range starts at zero, wherever the piece lay on the source curve: a piece from 2
    // to 5 gets the range 0 to 3.
    edge->SetRange(0.0, segment.rangeEnd - segment.rangeStart);
    edge->SetCurve(segment.curve);
    start->SetEdge(edge);
    // A vertex between two pieces is set twice, first by the piece that ends there and then by the
    // piece that starts there, so it ends up pointing to the later edge.
    end->SetEdge(edge);
    WyrACISCoEdge* coedge = CreateACISCoEdge();
    coedge->SetEdge(edge);
    coedge->SetWire(wire);
    if (!previous) {
      wire->SetFirstCoEdge(coedge);
    } else {
      previous->SetNext(coedge);
      coedge->SetPrevious(previous);
    }
    edge->SetFirstCoEdge(coedge);
    if (attribute) edge->AddAttribute(attribute);
    previous = coedge;
    previousEnd = end;
  }
  // The body joins the root only here, so a curve that failed above leaves nothing under the root.
  m_root->AppendBody(body);
  return 0;
}

// Units and colours --------------------------------------------------------------------------

void WyrONToSAT::SetUnits(const ON_UnitSystem& units) {
  switch (units.m_unit_system) {
    case ON::microns: m_millimetersPerUnit = 0.001; return;
    case ON::millimeters: m_millimetersPerUnit = 1.0; return;
    case ON::centimeters: m_millimetersPerUnit = 10.0; return;
    case ON::meters: m_millimetersPerUnit = 1000.0; return;
    case ON::kilometers: m_millimetersPerUnit = 1000000.0; return;
    case ON::microinches: m_millimetersPerUnit = 0.0000254; return;
    case ON::mils: m_millimetersPerUnit = 0.0254; return;
    case ON::inches: m_millimetersPerUnit = 25.4; return;
    case ON::feet: m_millimetersPerUnit = 304.8; return;
    case ON::miles: m_millimetersPerUnit = 1609344.0; return;
    case ON::custom_unit_system: m_millimetersPerUnit = units.m_custom_unit_scale * 1000.0; return;
    case ON::angstroms: m_millimetersPerUnit = 1e-7; return;
    case ON::nanometers: m_millimetersPerUnit = 1e-6; return;
    case ON::decimeters: m_millimetersPerUnit = 100.0; return;
    case ON::dekameters: m_millimetersPerUnit = 10000.0; return;
    case ON::hectometers: m_millimetersPerUnit = 100000.0; return;
    case ON::megameters: m_millimetersPerUnit = 1e9; return;
    case ON::gigameters: m_millimetersPerUnit = 1e12; return;
    case ON::yards: m_millimetersPerUnit = 914.4; return;
    case ON::printer_point: m_millimetersPerUnit = 0.352778; return;
    case ON::printer_pica: m_millimetersPerUnit = 25.4 / 6.0; return;
    case ON::nautical_mile: m_millimetersPerUnit = 1852000.0; return;
    case ON::astronomical: m_millimetersPerUnit = 1.4959787e14; return;
    case ON::lightyears: m_millimetersPerUnit = 9.4607304725808e18; return;
    case ON::parsecs: m_millimetersPerUnit = 3.08567758e19; return;
    default: break;
  }
  // Reached for a model without a unit system and for values not listed above. Such a model is
  // taken to be in metres.
  m_log->PrintString("WARNING: can not determine units in processed model\n");
  m_millimetersPerUnit = 1000.0;
}

int WyrONToSAT::GetObjectColor(const ONX_Model& model, const ONX_Model_Object& record, ON_Color& color) {
  const ON_3dmObjectAttributes& attributes = record.m_attributes;
  const int layerIndex = attributes.m_layer_index;
  const bool haveLayer = layerIndex >= 0 && layerIndex < model.m_layer_table.Count();
  // Tests an index before it is used on the material table. An object or layer without a material
  // of its own holds -1, which fails here.
  auto validMaterial = [&model](int index) { return index >= 0 && index < model.m_material_table.Count(); };
  // The stored values: a source this kernel does not know is no source at all.
  switch (static_cast<int>(attributes.m_color_source)) {
    case ON::color_from_layer:
      if (!haveLayer) {
        m_log->PrintString("WARNING: Can not get object's layer\n");
        return 1;
      }
      color = model.m_layer_table[layerIndex].Color();
      return 0;
    case ON::color_from_object:
      color = attributes.m_color;
      return 0;
    case ON::color_from_material:
      switch (static_cast<int>(attributes.m_material_source)) {
        case ON::material_from_layer: {
          if (!haveLayer) {
            m_log->PrintString("WARNING: Can not get object's layer\n");
            return 1;
          }
          const int material = model.m_layer_table[layerIndex].RenderMaterialIndex();
          if (!validMaterial(material)) {
            m_log->PrintString("WARNING: Can not get layer's material\n");
            return 1;
          }
          color = model.m_material_table[material].Diffuse();
          return 0;
        }
        case ON::material_from_object:
          if (!validMaterial(attributes.m_material_index)) {
            m_log->PrintString("WARNING: Can not get object's material\n");
            return 1;
          }
          color = model.m_material_table[attributes.m_material_index].Diffuse();
          return 0;
        // Inheriting from the parent is an ordinary setting, so there is no warning. The 1 tells
        // the caller to append nothing, which leaves the parent's colour in effect.
        case ON::material_from_parent:
          return 1;
        default:
          m_log->PrintString("WARNING: undefined source of material\n");
          return 1;
      }
    default:
      m_log->PrintString("WARNING: undefined source of color\n");
      return 1;
  }
}
