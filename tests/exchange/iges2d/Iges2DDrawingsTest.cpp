// Whole drawings (tests/data/iges2d) converted to 3DM and read back twice: by the kernel's model
// reader and by rhino3dm, an independent OpenNURBS build. Both must see the same objects, layers,
// colours and coordinates.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "Iges2DTestSupport.h"
#include "Rhino3dmCheck.h"

using namespace iges2d_test;

namespace {

// No packed colour can equal this value: three bytes in 0x00BBGGRR order run from 0 to 0xFFFFFF,
// so -1 cannot be mistaken for black or another real colour.
constexpr int kFromLayer = -1;

// One object as a reader sees it. `a` and `b` are the start and end of a curve, the location of a
// point (a), a mesh's vertex and face counts (a.x, a.y), and a text's origin (a; its y is not
// compared: rhino3dm moves old texts' planes by their height).
struct Seen {
  // Both readers fill this one form, so that ExpectDrawing can serve them both. What a reader does
  // not set keeps its default: the origin, an empty string or kFromLayer.
  std::string cls, layer, text;
  int color = kFromLayer;  // 0x00BBGGRR, or kFromLayer
  ON_3dPoint a = ON_3dPoint::Origin, b = ON_3dPoint::Origin;
};

// One table row, to be matched with a Seen. Members that a reader leaves alone still have to be
// written out: b is {0, 0, 0} for a point, mesh or text, and text is "" for the other classes.
struct Expected {
  const char* cls;
  const char* layer;
  int color;
  ON_3dPoint a, b;
  const char* text;
};

ON_3dPoint Point(const QJsonValue& value) {
  const QJsonArray a = value.toArray();
  return ON_3dPoint(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble());
}

// Walks the model's objects in order and tries the casts one after another; a cast to a class the
// object does not have gives null. The ends are taken once for all curves through ON_Curve, and
// the later casts add the class name. An object of a class without a branch here keeps an empty
// cls and so fails against its row.
std::vector<Seen> SeenByKernel(const Conversion& c) {
  std::vector<Seen> seen;
  for (int i = 0; i < c.ObjectCount(); ++i) {
    Seen s;
    const ON_Object* object = c.Object(i).m_object;
    const ON_3dmObjectAttributes& attributes = c.Object(i).m_attributes;
    s.layer = c.LayerName(i);
    if (attributes.ColorSource() == ON::color_from_object) s.color = static_cast<int>(attributes.m_color.WindowsRGB());
    if (const ON_Curve* curve = ON_Curve::Cast(object)) {
      s.a = curve->PointAtStart();
      s.b = curve->PointAtEnd();
    }
    if (ON_LineCurve::Cast(object)) s.cls = "LineCurve";
    if (ON_ArcCurve::Cast(object)) s.cls = "ArcCurve";
    if (ON_NurbsCurve::Cast(object)) s.cls = "NurbsCurve";
    if (ON_PolylineCurve::Cast(object)) s.cls = "PolylineCurve";
    if (const ON_Point* point = ON_Point::Cast(object)) {
      s.cls = "Point";
      s.a = point->point;
    }
    if (const ON_Mesh* mesh = ON_Mesh::Cast(object)) {
      s.cls = "Mesh";
      // The counts travel as coordinates, so that a mesh goes through the same point comparison as
      // the other objects: 400 vertices and 361 faces become (400, 361, 0).
      s.a = ON_3dPoint(mesh->VertexCount(), mesh->FaceCount(), 0);
    }
    if (const ON_TextEntity2* text = ON_TextEntity2::Cast(object)) {
      s.cls = "Text";
      // UserText() is a wide string and the expected texts are UTF-8, so ON_String converts it;
      // the degree sign becomes the two bytes C2 B0. The assignment copies the characters before
      // the temporary string is gone.
      s.text = ON_String(ON_wString(text->UserText())).Array();
      s.a = text->Plane().origin;
    }
    if (ON_Leader2::Cast(object)) s.cls = "Leader";
    seen.push_back(s);
  }
  return seen;
}

// Builds the same list from the JSON the script prints. The class name is taken over as it stands,
// so the script has to use the short names SeenByKernel uses, such as "LineCurve", and has to list
// the objects in file order.
std::vector<Seen> SeenByRhino3dm(const QJsonObject& file) {
  std::vector<Seen> seen;
  for (const QJsonValue& value : file["objects"].toArray()) {
    const QJsonObject o = value.toObject();
    Seen s;
    s.cls = o["class"].toString().toStdString();
    s.layer = o["layer"].toString().toStdString();
    // 1 is the number of ON::color_from_object, the case SeenByKernel tests by name.
    if (o["colorSource"].toInt() == 1) {
      const QJsonArray rgb = o["color"].toArray();
      // Packs the bytes as WindowsRGB() does, red lowest: [255, 255, 0] gives 255 | (255 << 8) =
      // 0x00FFFF, which is kYellow.
      s.color = rgb.at(0).toInt() | (rgb.at(1).toInt() << 8) | (rgb.at(2).toInt() << 16);
    }
    // The key, not the class, tells a curve here, so a curve class that this function does not
    // name still gets its ends compared.
    if (o.contains("start")) {
      s.a = Point(o["start"]);
      s.b = Point(o["end"]);
    }
    if (s.cls == "Point") s.a = Point(o["location"]);
    if (s.cls == "Mesh") s.a = ON_3dPoint(o["vertices"].toDouble(), o["faces"].toDouble(), 0);
    if (s.cls == "Text") {
      s.text = o["text"].toString().toStdString();
      s.a = Point(o["plane"].toObject()["origin"]);
    }
    // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
    // function that returns a vector. The loop also goes on to the remaining objects this way.
    EXPECT_TRUE(o["valid"].toBool()) << "rhino3dm finds a " << s.cls << " not valid";
    seen.push_back(s);
  }
  return seen;
}

// Pairs rows and objects by index, so the order in which objects are written is part of the test.
// The sizes are compared first, which keeps expected[i] in range; on a mismatch the ASSERT leaves
// this function alone, and the calling test goes on.
void ExpectDrawing(const std::vector<Expected>& expected, const std::vector<Seen>& seen) {
  ASSERT_EQ(expected.size(), seen.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    const Expected& e = expected[i];
    const Seen& s = seen[i];
    SCOPED_TRACE(testing::Message() << "object " << i << " (" << e.cls << ")");
    // One side is a char pointer and the other a std::string, so the characters are compared and
    // not the addresses.
    EXPECT_EQ(e.cls, s.cls);
    EXPECT_EQ(e.layer, s.layer);
    EXPECT_EQ(e.color, s.color);
    if (std::string(e.cls) == "Text") {
      EXPECT_EQ(e.text, s.text);
      EXPECT_NEAR(e.a.x, s.a.x, 1e-9);
      EXPECT_NEAR(e.a.z, s.a.z, 1e-9);
    } else if (std::string(e.cls) != "Leader") {
      // Curves, points and meshes come here. For a point or a mesh b is the origin on both sides,
      // and a closed curve has equal ends, like the circle from (70, 50, 0) back to (70, 50, 0).
      EXPECT_POINT_NEAR(e.a, s.a, 1e-9);
      EXPECT_POINT_NEAR(e.b, s.b, 1e-9);
    }
  }
}

// The file is a name below the iges2d data directory. The layers have to match the whole layer
// table, in its order.
struct Drawing {
  const char* file;
  std::vector<std::string> layers;
  std::vector<Expected> objects;
};

// Blue is the high byte, the reverse of the usual RRGGBB notation, to agree with Seen::color.
constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kMagenta = 0xFF00FF,
              kCyan = 0xFFFF00, kWhite = 0xFFFFFF;

// Places the copies of the circular array: at 120 degrees on radius 20 about (150, 50), x = 150 +
// 20 * cos 120 = 140 and y = 50 + 20 * sin 120 = 50 + 10 * kRoot3, about 67.32.
const double kRoot3 = std::sqrt(3.0);

// Rows stand in the order the objects are written and cannot be sorted. Many can be worked out by
// hand. In subfigures.igs the part's circle starts at (3, 2), so at twice the size and moved to
// (50, 0) it starts at (50 + 2 * 3, 2 * 2) = (56, 4). In surfaces.igs a mesh of 20 x 20 vertices
// has 400 of them and 19 x 19 = 361 faces.
std::vector<Drawing> Drawings() {
  return {
      {"lines_arcs.igs",
       {"1", "2", "3"},
       {
           {"LineCurve", "1", kFromLayer, {0, 0, 0}, {200, 0, 0}, ""},
           {"LineCurve", "1", kFromLayer, {200, 0, 0}, {200, 100, 0}, ""},
           {"LineCurve", "1", kFromLayer, {200, 100, 0}, {0, 100, 0}, ""},
           {"LineCurve", "1", kFromLayer, {0, 100, 0}, {0, 0, 0}, ""},
           {"ArcCurve", "2", kRed, {70, 50, 0}, {70, 50, 0}, ""},
           {"ArcCurve", "2", kGreen, {170, 50, 0}, {150, 70, 0}, ""},
           {"Point", "3", kBlue, {50, 50, 0}, {0, 0, 0}, ""},
           {"Point", "3", kBlue, {150, 50, 0}, {0, 0, 0}, ""},
           {"LineCurve", "1", kYellow, {10, 25, 0}, {190, 25, 0}, ""},
       }},
      {"conics_splines.igs",
       {"10", "11", "12"},
       {
           {"NurbsCurve", "10", kRed, {10, 0, 0}, {0, 5, 0}, ""},
           {"PolylineCurve", "10", kGreen, {2, -4, 0}, {2, 4, 0}, ""},
           {"NurbsCurve", "11", kBlue, {0, 0, 0}, {10, 5, 0}, ""},
           {"NurbsCurve", "11", kMagenta, {20, 0, 0}, {0, 20, 0}, ""},
           {"PolylineCurve", "12", kCyan, {0, 0, 5}, {0, 10, 5}, ""},
       }},
      {"notes_dimensions.igs",
       {"20", "21", "22"},
       {
           {"LineCurve", "20", kWhite, {0, 0, 0}, {40, 0, 0}, ""},
           {"ArcCurve", "20", kWhite, {40, 0, 0}, {50, 10, 0}, ""},
           {"Text", "21", kFromLayer, {0, 30, 0}, {0, 0, 0}, "R5, TYP."},
           {"Text", "21", kFromLayer, {0, 25, 0}, {0, 0, 0}, "45\xC2\xB0" "C"},
           {"Leader", "21", kRed, {0, 0, 0}, {0, 0, 0}, ""},
           {"Text", "22", kWhite, {95, -12, 0}, {0, 0, 0}, "100.0"},
           {"Leader", "22", kWhite, {0, 0, 0}, {0, 0, 0}, ""},
           {"Leader", "22", kWhite, {0, 0, 0}, {0, 0, 0}, ""},
           {"Point", "22", kWhite, {80, 0, 0}, {0, 0, 0}, ""},
           {"LineCurve", "22", kWhite, {80, -2, 0}, {80, -12, 0}, ""},
           {"Point", "22", kWhite, {120, 0, 0}, {0, 0, 0}, ""},
           {"LineCurve", "22", kWhite, {120, -2, 0}, {120, -12, 0}, ""},
       }},
      {"subfigures.igs",
       {"30", "31"},
       {
           // The line turned by its matrix.
           {"LineCurve", "30", kRed, {100, 0, 0}, {100, 10, 0}, ""},
           // The part at (50, 0), twice its size.
           {"LineCurve", "31", kWhite, {50, 0, 0}, {58, 0, 0}, ""},
           {"LineCurve", "31", kWhite, {58, 0, 0}, {58, 8, 0}, ""},
           {"ArcCurve", "31", kRed, {56, 4, 0}, {56, 4, 0}, ""},
           // The 2 x 2 array from (0, 50), 10 apart: columns first.
           {"LineCurve", "31", kWhite, {0, 50, 0}, {4, 50, 0}, ""},
           {"LineCurve", "31", kWhite, {4, 50, 0}, {4, 54, 0}, ""},
           {"ArcCurve", "31", kRed, {3, 52, 0}, {3, 52, 0}, ""},
           {"LineCurve", "31", kWhite, {0, 60, 0}, {4, 60, 0}, ""},
           {"LineCurve", "31", kWhite, {4, 60, 0}, {4, 64, 0}, ""},
           {"ArcCurve", "31", kRed, {3, 62, 0}, {3, 62, 0}, ""},
           {"LineCurve", "31", kWhite, {10, 50, 0}, {14, 50, 0}, ""},
           {"LineCurve", "31", kWhite, {14, 50, 0}, {14, 54, 0}, ""},
           {"ArcCurve", "31", kRed, {13, 52, 0}, {13, 52, 0}, ""},
           {"LineCurve", "31", kWhite, {10, 60, 0}, {14, 60, 0}, ""},
           {"LineCurve", "31", kWhite, {14, 60, 0}, {14, 64, 0}, ""},
           {"ArcCurve", "31", kRed, {13, 62, 0}, {13, 62, 0}, ""},
           // Three copies on the circle of radius 20 about (150, 50), 120 degrees apart.
           {"LineCurve", "31", kWhite, {170, 50, 0}, {174, 50, 0}, ""},
           {"LineCurve", "31", kWhite, {174, 50, 0}, {174, 54, 0}, ""},
           {"ArcCurve", "31", kRed, {173, 52, 0}, {173, 52, 0}, ""},
           {"LineCurve", "31", kWhite, {140, 50 + 10 * kRoot3, 0}, {144, 50 + 10 * kRoot3, 0}, ""},
           {"LineCurve", "31", kWhite, {144, 50 + 10 * kRoot3, 0}, {144, 54 + 10 * kRoot3, 0}, ""},
           {"ArcCurve", "31", kRed, {143, 52 + 10 * kRoot3, 0}, {143, 52 + 10 * kRoot3, 0}, ""},
           {"LineCurve", "31", kWhite, {140, 50 - 10 * kRoot3, 0}, {144, 50 - 10 * kRoot3, 0}, ""},
           {"LineCurve", "31", kWhite, {144, 50 - 10 * kRoot3, 0}, {144, 54 - 10 * kRoot3, 0}, ""},
           {"ArcCurve", "31", kRed, {143, 52 - 10 * kRoot3, 0}, {143, 52 - 10 * kRoot3, 0}, ""},
       }},
      {"surfaces.igs",
       {"40", "41", "42", "43"},
       {
           {"Mesh", "40", kBlue, {400, 361, 0}, {0, 0, 0}, ""},
           // Ruled surface: its two curves, then the lines joining their starts and their ends.
           {"LineCurve", "41", kWhite, {50, 0, 0}, {80, 0, 0}, ""},
           {"ArcCurve", "41", kWhite, {80, 0, 10}, {50, 0, 10}, ""},
           {"LineCurve", "41", kRed, {50, 0, 0}, {80, 0, 10}, ""},
           {"LineCurve", "41", kRed, {80, 0, 0}, {50, 0, 10}, ""},
           // Tabulated cylinder: its directrix and the line to the terminate point.
           {"LineCurve", "42", kWhite, {100, 0, 0}, {120, 0, 0}, ""},
           {"LineCurve", "42", kGreen, {100, 0, 0}, {100, 0, 25}, ""},
           // Trimmed surface: the model-space curve of its outer boundary.
           {"LineCurve", "43", kWhite, {0, 0, 0}, {30, 0, 0}, ""},
           {"LineCurve", "43", kWhite, {30, 0, 0}, {30, 30, 5}, ""},
           {"LineCurve", "43", kWhite, {30, 30, 5}, {0, 0, 0}, ""},
       }},
  };
}

}  // namespace

TEST(Iges2DDrawings, KernelAndRhino3dmSeeTheDrawing) {
  for (const Drawing& drawing : Drawings()) {
    SCOPED_TRACE(drawing.file);
    // Declared inside the loop, so that each drawing gets a directory object of its own, and
    // before the conversion, so that it outlives the script's reading of conversion.path.
    ScratchDirectory dir;
    const Conversion conversion = ConvertFile(dir, std::string(WYR_TEST_DATA_DIR) + "/iges2d/" + drawing.file);
    // An ASSERT in the test body ends the whole test, so the drawings after a failed conversion
    // are not tried.
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_TRUE(conversion.model);
    {
      SCOPED_TRACE("kernel");
      ExpectDrawing(drawing.objects, SeenByKernel(conversion));
      std::vector<std::string> layers;
      for (int i = 0; i < conversion.model->m_layer_table.Count(); ++i)
        layers.push_back(ON_String(conversion.model->m_layer_table[i].m_name).Array());
      EXPECT_EQ(drawing.layers, layers);
    }
    {
      SCOPED_TRACE("rhino3dm");
      const Rhino3dmCheckResult check =
          RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/iges2d_drawing.js", {conversion.path});
      ASSERT_TRUE(check.ran) << check.output;
      // Output that is not JSON gives an empty object, which has no "error" key either; the
      // version then reads as 0 and the comparison with 4 reports it.
      const QJsonObject file = QJsonDocument::fromJson(QByteArray::fromStdString(check.output)).object();
      ASSERT_FALSE(file.contains("error")) << check.output;
      // No version is passed to ConvertFile in this test, and the file is then expected as version
      // 4. Versions 2 and 3 have their own test below.
      EXPECT_EQ(4, file["version"].toInt());
      ExpectDrawing(drawing.objects, SeenByRhino3dm(file));
      std::vector<std::string> layers;
      for (const QJsonValue& layer : file["layers"].toArray()) {
        layers.push_back(layer.toObject()["name"].toString().toStdString());
        EXPECT_EQ(QJsonArray({0, 0, 0}), layer.toObject()["color"].toArray()) << layers.back();
      }
      EXPECT_EQ(drawing.layers, layers);
    }
  }
}

// The drawings read the same when CR alone ends their lines (old Mac files) and after a UTF-8 byte
// order mark.
TEST(Iges2DDrawings, CrLineEndsAndAByteOrderMarkReadTheSame) {
  for (const Drawing& drawing : Drawings()) {
    std::string cr = ScratchDirectory::ReadFile(std::string(WYR_TEST_DATA_DIR) + "/iges2d/" + drawing.file);
    // One byte replaces one byte, so the columns of the fixed-width IGES records stay where they
    // are.
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    // The mark puts three bytes before the first record; a reader that kept them would find that
    // line's columns moved by three.
    for (const std::string& text : {cr, "\xEF\xBB\xBF" + cr}) {
      SCOPED_TRACE(std::string(drawing.file) + (text == cr ? ", CR" : ", byte order mark and CR"));
      ScratchDirectory dir;
      const Conversion conversion = ConvertText(dir, text);
      ASSERT_EQ(1, conversion.result) << conversion.error;
      ExpectDrawing(drawing.objects, SeenByKernel(conversion));
    }
  }
}

TEST(Iges2DDrawings, EveryArchiveVersionIsReadByRhino3dm) {
  for (const int version : {2, 3}) {
    SCOPED_TRACE(version);
    ScratchDirectory dir;
    // This drawing is used because it mixes texts and leaders with lines, arcs and points.
    const Conversion conversion =
        ConvertFile(dir, std::string(WYR_TEST_DATA_DIR) + "/iges2d/notes_dimensions.igs", version);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    const Rhino3dmCheckResult check =
        RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/iges2d_drawing.js", {conversion.path});
    ASSERT_TRUE(check.ran) << check.output;
    const QJsonObject file = QJsonDocument::fromJson(QByteArray::fromStdString(check.output)).object();
    ASSERT_FALSE(file.contains("error")) << check.output;
    EXPECT_EQ(version, file["version"].toInt());
    // The number of rows notes_dimensions.igs has in Drawings(); a row added there has to be
    // counted here too.
    EXPECT_EQ(12, file["objects"].toArray().size());
  }
}
