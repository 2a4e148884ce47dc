/*
 * Turns directory entries into OpenNURBS objects on demand and supplies their colours, names,
 * layers and log lines. A request enters through ConvertEntity, whose block calls a converter;
 * converters fetch their children through FetchEntity, which comes back to ConvertEntity, so
 * conversion is recursive. The driver's table of objects by directory index keeps a shared child
 * from being built twice, while the sets of running and failed entries stop cycles, excessive
 * depth and repeated failures. An object is transformed before it is registered, so later requests
 * receive it already in place.
 */
#include "WyrIGESBehavior.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "CParam_.h"
#include "CParam_314.h"
#include "WyrDriver.h"
#include "WyrEntityAttributes.h"
#include "WyrIGESEntity.h"
#include "WyrIGESTransformation.h"
#include "WyrON142.h"
#include "WyrONGroup.h"
#include "WyrReader.h"
#include "opennurbs_curve.h"
#include "opennurbs_surface.h"
#include "opennurbs_textlog.h"

// Compared with 0 rather than 1 because the remainder takes the sign of the value: -3 % 2 is -1.
bool IsOdd(const int& value) { return value % 2 != 0; }

WyrIGESBehavior::WyrIGESBehavior(ON_TextLog* log) : m_log(log) {}

WyrIGESBehavior::~WyrIGESBehavior() = default;

// Messages --------------------------------------------------------------------------------------

void WyrIGESBehavior::Message(int* level, const char* text) {
  // A null level counts as 0, and levels other than 1 and 2 print without a prefix. The text goes
  // in as an argument, so percent signs in it are printed literally.
  if (!text || !m_log) return;
  const int messageLevel = level ? *level : 0;
  const char* prefix = messageLevel == 1 ? "WARNING: " : messageLevel == 2 ? "ERROR: " : "";
  m_log->Print("%s%s\n", prefix, text);
}

void WyrIGESBehavior::Warning(const char* text) {
  int level = 1;
  Message(&level, text);
}

void WyrIGESBehavior::Error(const char* text) {
  int level = 2;
  Message(&level, text);
}

void WyrIGESBehavior::MessageFormat(int level, const char* format, va_list args) {
  // Longer messages are cut to 255 characters, since vsnprintf never writes past the buffer and
  // ends it with a null.
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  Message(&level, text);
}

void WyrIGESBehavior::ErrorFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  MessageFormat(2, format, args);
  va_end(args);
}

void WyrIGESBehavior::WarningFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  MessageFormat(1, format, args);
  va_end(args);
}

// Entries and objects ---------------------------------------------------------------------------

int WyrIGESBehavior::GetObjectIndex(CParam_* block) {
  WyrReader* reader = m_driver ? m_driver->GetReader() : nullptr;
  if (!block || !reader || !block->GetOwner()) return -1;
  return reader->GetEntityIndex(block->GetOwner());
}

ON_Object* WyrIGESBehavior::ConvertEntity(WyrEntity* entity, int* index) {
  if (index) *index = -1;
  if (!entity) return nullptr;
  auto* entry = dynamic_cast<WyrIGESEntity*>(entity);
  if (!entry) {
    Error("Only IGES-entities could be processed");
    return nullptr;
  }
  CParam_* block = entry->GetParameters();
  if (!block) return nullptr;
  const int objectIndex = GetObjectIndex(block);
  if (index) *index = objectIndex;
  // The entry's matrix was applied before the object was registered, so returning here also avoids
  // transforming it twice.
  if (objectIndex >= 0 && m_driver) {
    if (ON_Object* converted = m_driver->GetObject(objectIndex)) return converted;
  }
  // An entry that failed gives no object when asked again: its converter would fail the same way,
  // and entries that share failing children would otherwise be retried without end.
  if (m_failed.count(entry) || m_failedInThisEntry.count(entry)) return nullptr;
  // An entry met again while it is being converted refers to itself; a chain of entries deeper
  // than any real model would use up the stack.
  if (m_inConversion.count(entry)) {
    ++m_guardRefusals;
    ErrorFormat("Entity::%d refers to itself through the entities it uses", entry->GetEntityType());
    return nullptr;
  }
  if (static_cast<int>(m_inConversion.size()) >= kMaxConversionDepth) {
    ++m_guardRefusals;
    ErrorFormat("Entity::%d is nested too deeply in other entities", entry->GetEntityType());
    return nullptr;
  }
  // The matrix is prepared before the converter runs. A failure here is not recorded in either
  // failure set, so a later request for the entry tries again.
  WyrIGESTransformation transformation;
  if (transformation.Prepare(m_driver, entry) < 0) {
    Error("Can not prepare transformation for entity");
    return nullptr;
  }
  // Has to be read before the entry is inserted below; afterwards the set is never empty.
  const bool topLevel = m_inConversion.empty();
  // The counter only grows, so a different value after Convert means that a guard refused
  // something further down.
  const int guardRefusalsBefore = m_guardRefusals;
  m_inConversion.insert(entry);
  ON_Object* object = block->Convert(this);
  m_inConversion.erase(entry);
  if (!object) {
    // A failure caused by the guards depends on the path the entry was reached by: it stands only
    // until the driver's entry in hand is done.
    if (m_guardRefusals == guardRefusalsBefore) m_failed.insert(entry);
    else m_failedInThisEntry.insert(entry);
  }
  // Only the outermost conversion clears this set; nested ones leave it so that siblings reached
  // later do not retry the same failures.
  if (topLevel) m_failedInThisEntry.clear();
  if (!object) return nullptr;
  // A failed transformation does not discard the object: it is registered and returned as it
  // stands, with a warning.
  if (transformation.IsActive() && !ApplyTransformation(transformation, object)) Warning("Can not transform entity");
  // An unregistered object is still returned, but with index -1, because the driver's table cannot
  // find it by the directory index.
  if (!m_driver || !m_driver->AddObject(object, objectIndex)) {
    if (index) *index = -1;
    KeepObject(object);
  }
  return object;
}

void WyrIGESBehavior::KeepObject(ON_Object* object) {
  if (m_driver) m_driver->KeepObject(object);
}

void WyrIGESBehavior::MarkUsed(int childIndex) {
  if (m_driver) m_driver->MarkUsed(childIndex);
}

double WyrIGESBehavior::Tolerance() const { return m_driver ? m_driver->GetTolerance() : 1e-6; }

WyrIGESEntity* WyrIGESBehavior::EntityAtPointer(int pointer) const {
  WyrReader* reader = m_driver ? m_driver->GetReader() : nullptr;
  // The pointer is a directory line number with two lines to an entry, so pointer 7 gives index 3.
  int index = DirectoryIndexFromPointer(pointer);
  return reader ? dynamic_cast<WyrIGESEntity*>(reader->GetEntity(&index)) : nullptr;
}

ON_Curve* WyrIGESBehavior::ConvertedCurve(int pointer) const {
  return m_driver ? ON_Curve::Cast(m_driver->GetObject(DirectoryIndexFromPointer(pointer))) : nullptr;
}

ON_Object* WyrIGESBehavior::FetchEntity(int pointer, const char* cannotGetText, const char* notConvertedText,
                                        int* childIndex) {
  if (childIndex) *childIndex = -1;
  WyrIGESEntity* entry = EntityAtPointer(pointer);
  if (!entry) {
    Error(cannotGetText);
    return nullptr;
  }
  // A local index is used because ConvertEntity can set a valid index and still return null;
  // childIndex then stays -1.
  int index = -1;
  ON_Object* object = ConvertEntity(entry, &index);
  if (!object) {
    Error(notConvertedText);
    return nullptr;
  }
  if (childIndex) *childIndex = index;
  return object;
}

ON_Curve* WyrIGESBehavior::GetCurveEntity(int pointer) {
  ON_Object* object = FetchEntity(pointer, "Can not get curve-entity", "Curve-entity is not OpenNURBS");
  if (!object) return nullptr;
  // An object of the wrong kind stays registered under its entry; only this caller gets null. The
  // surface variant works alike.
  ON_Curve* curve = ON_Curve::Cast(object);
  if (!curve) Error("Curve-entity is not ON_Curve");
  return curve;
}

ON_Surface* WyrIGESBehavior::GetSurfaceEntity(int pointer) {
  ON_Object* object = FetchEntity(pointer, "Can not get surface-entity", "Surface-entity is not OpenNURBS");
  if (!object) return nullptr;
  ON_Surface* surface = ON_Surface::Cast(object);
  if (!surface) Error("Surface-entity is not ON_Surface");
  return surface;
}

// Transformation --------------------------------------------------------------------------------

bool WyrIGESBehavior::ApplyTransformation(WyrIGESTransformation& transformation, ON_Object* object) {
  if (!object) return false;
  bool result = true;
  if (ON_Geometry::Cast(object)) result = transformation.Apply(object);
  if (WyrONGroup* group = WyrONGroup::Cast(object)) {
    // Stops at the first member that fails: members before it stay transformed and those after it
    // are untouched.
    for (int i = 0; i < group->ObjectCount() && result; ++i) result = ApplyTransformation(transformation, group->Object(i));
  }
  if (WyrON142::Cast(object) && transformation.IsActive()) {
    Error("We do not provide transformation for Entity::142");
    return false;
  }
  return result;
}

// Attributes ------------------------------------------------------------------------------------

void WyrIGESBehavior::ColorFromNumber(int number, unsigned char& red, unsigned char& green, unsigned char& blue) {
  static const unsigned char kColors[8][3] = {{0, 0, 0},       {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                              {255, 255, 0},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  // Numbers start at 1 and rows at 0, so colour 5 reads row 4, (255, 255, 0).
  if (number >= 1 && number <= 8) {
    red = kColors[number - 1][0];
    green = kColors[number - 1][1];
    blue = kColors[number - 1][2];
  } else {
    red = green = blue = 127;
  }
}

namespace {

// A colour definition's percentage as a colour component: 100 % gives 255 (the factor is the double
// just above 2.55). The low eight bits of the truncated value are kept; values an int cannot hold
// give 0.
unsigned char ComponentFromPercent(double percent) {
  const double value = percent * 2.5500000000000003;
  // Written as a negated range test so that NaN is rejected too. The lower bound is one below the
  // smallest int because truncation moves towards zero.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return 0;
  // 50 % gives 127.5 and so 127; 101 % gives 257, which wraps to 1.
  return static_cast<unsigned char>(static_cast<int>(value) & 0xFF);
}

}  // namespace

bool WyrIGESBehavior::ColorFromDefinition(int colorNumber, WyrEntityAttributes& attributes) {
  // A negative colour number points at a colour definition entity.
  WyrReader* reader = m_driver ? m_driver->GetReader() : nullptr;
  // Colour -7 gives index (7 - 1) / 2 = 3. The wider type is needed because negating the smallest
  // int would overflow.
  int index = static_cast<int>((-static_cast<long long>(colorNumber) - 1) / 2);
  WyrEntity* entity = reader ? reader->GetEntity(&index) : nullptr;
  if (!entity) {
    Warning("Could not find entity::314(color)");
    return false;
  }
  auto* entry = dynamic_cast<WyrIGESEntity*>(entity);
  if (!entry) {
    Warning("Entity::314(color) could not represent as IGES-entity");
    return false;
  }
  // An entry of another type returns false without a message and leaves the attributes unchanged.
  const auto* definition = dynamic_cast<const CParam_314*>(entry->GetParameters());
  if (!definition) return false;
  attributes.SetColor(ComponentFromPercent(definition->CC1()), ComponentFromPercent(definition->CC2()),
                      ComponentFromPercent(definition->CC3()));
  return true;
}

bool WyrIGESBehavior::GetAttributes(WyrEntity* entity, WyrEntityAttributes& attributes) {
  auto* entry = dynamic_cast<WyrIGESEntity*>(entity);
  if (!entry) return false;

  // Colour number 0 matches neither branch, so the attributes keep the colour state they came
  // with; so does a definition that cannot be resolved.
  const int colorNumber = entry->GetColor();
  if (colorNumber > 0) {
    unsigned char red, green, blue;
    ColorFromNumber(colorNumber, red, green, blue);
    attributes.SetColor(red, green, blue);
  } else if (colorNumber < 0) {
    ColorFromDefinition(colorNumber, attributes);
  }

  // The label from its first non-blank character; trailing blanks stay.
  const char* label = entry->GetLabel();
  while (*label == ' ') ++label;
  // A blank label leaves the name as it was; the scan above ends at the terminating null.
  if (*label) attributes.SetName(ON_wString(label));

  const int level = entry->GetLevel();
  // A negative level only warns: the layer name is left alone and the call still returns true.
  // Level 0 becomes the layer "0".
  if (level < 0) {
    Warning("Entity::406 doe not supported for level-processing");
  } else {
    char layerName[16];
    std::snprintf(layerName, sizeof layerName, "%d", level);
    attributes.SetLayerName(layerName);
  }
  return true;
}
