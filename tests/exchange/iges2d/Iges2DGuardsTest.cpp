// Drawings that refer to themselves, nest without end or ask for more than the file holds: the
// reader fails with its text, in bounded time and memory, and keeps what it read before.
#include <chrono>

#include "Iges2DTestSupport.h"

using namespace iges2d_test;

namespace {

IgesEntity Dependent(int type, const std::string& parameters) {
  IgesEntity e;
  e.type = type;
  e.parameters = parameters;
  e.status = "00010000";
  return e;
}

// Pointer of the n-th entity added (counted from 0).
std::string Pointer(int n) { return std::to_string(2 * n + 1); }

}  // namespace

TEST(Iges2DGuards, EntitiesThatContainThemselves) {
  struct Case {
    const char* name;
    std::vector<IgesEntity> entities;  // after a first line (entity 0)
  };
  const Case cases[] = {
      {"composite listing itself", {Dependent(102, "1," + Pointer(1))}},
      {"two composites listing each other",
       {Dependent(102, "1," + Pointer(2)), Dependent(102, "1," + Pointer(1))}},
      {"subfigure holding an instance of itself",
       {Dependent(308, "0,4HLOOP,1," + Pointer(2)), Dependent(408, Pointer(1) + ",1.,0.,0.,1.")}},
      {"ruled surface made of itself", {Dependent(118, Pointer(1) + "," + Pointer(1) + ",0,0")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    d.Add(110, "0.,0.,0.,1.,0.,0.");
    for (const IgesEntity& e : c.entities) d.Add(e);
    // The last one is made independent so that the reader starts on the loop.
    std::vector<IgesEntity> all = c.entities;
    IgesDrawing drawing;
    drawing.Add(110, "0.,0.,0.,1.,0.,0.");
    for (size_t i = 0; i < all.size(); ++i) {
      if (i + 1 == all.size()) all[i].status = "00000000";
      drawing.Add(all[i]);
    }
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, drawing);
    EXPECT_EQ(0, conversion.result);
    EXPECT_EQ("IGES file has errors", conversion.error);
    ASSERT_EQ(1, conversion.ObjectCount());
    EXPECT_NE(nullptr, conversion.As<ON_LineCurve>(0));
  }
}

TEST(Iges2DGuards, NestingDepth) {
  // A chain of composite curves, each holding the next, the last holding a line.
  struct Case {
    int depth;
    int result;
  };
  const Case cases[] = {{60, 1}, {99, 1}, {100, 0}, {150, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    IgesDrawing d;
    for (int i = 0; i < c.depth; ++i) {
      IgesEntity composite = Dependent(102, "1," + Pointer(i + 1));
      if (i == 0) composite.status = "00000000";
      d.Add(composite);
    }
    d.Add(Dependent(110, "0.,0.,0.,1.,0.,0."));
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    EXPECT_EQ(c.result, conversion.result) << conversion.error;
    EXPECT_EQ(c.result, conversion.ObjectCount());
  }
}

TEST(Iges2DGuards, EntitiesReadOverAndOverRunIntoTheWorkLimit) {
  // 40 composites, each listing the next twice: 2^40 readings of the line at the end.
  IgesDrawing d;
  for (int i = 0; i < 40; ++i) {
    IgesEntity composite = Dependent(102, "2," + Pointer(i + 1) + "," + Pointer(i + 1));
    if (i == 0) composite.status = "00000000";
    d.Add(composite);
  }
  d.Add(Dependent(110, "0.,0.,0.,1.,0.,0."));
  ScratchDirectory dir;
  const auto started = std::chrono::steady_clock::now();
  const Conversion conversion = Convert(dir, d);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(0, conversion.result);
  EXPECT_EQ("IGES file expands to more data than can be read", conversion.error);
  EXPECT_LT(seconds, 60.0);
  // What was read before the limit is in the file.
  EXPECT_GT(conversion.ObjectCount(), 1000);
}

TEST(Iges2DGuards, CountsTheFileCannotHold) {
  struct Case {
    const char* name;
    int type;
    std::string parameters;
    const char* error;
  };
  const Case cases[] = {
      {"copious data", 106, "2,2000000000,1.,2.,3.", "IGES file has errors"},
      {"copious data of pairs", 106, "1,1500000000,0.,1.,2.", "IGES file has errors"},
      {"parametric spline", 112, "3,1,3,900000000,0.,1.", "IGES file has errors"},
      {"B-spline curve", 126, "2000000000,3,0,0,0,0,0.,0.", "IGES file has errors"},
      {"B-spline surface", 128, "1000000,1000000,1,1,0,0,0,0,0", "IGES file has errors"},
      {"B-spline surface, counts whose product overflows", 128, "2000000000,2000000000,1,1,0,0,0,0,0",
       "IGES file has errors"},
      {"general note", 212, "1000000000,5,1.,1.,1,0.,0.,0,0,0.,0.,0.,5HHELLO", "IGES file has errors"},
      {"leader", 214, "2000000000,1.,1.,0.,0.,0.,1.,1.", "IGES file has errors"},
      {"rectangular array", 412, "0,1.,0.,0.,0.,2000000000,2000000000,1.,1.,0.,0,0",
       "IGES file expands to more data than can be read"},
      {"circular array", 414, "0,2000000000,0.,0.,0.,1.,0.,1.,0,0", "IGES file expands to more data than can be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    d.Add(110, "0.,0.,0.,1.,0.,0.");
    d.Add(c.type, c.parameters);
    TestableIGES2D reader;
    reader.SetWorkLimit(1000000);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d, &reader);
    EXPECT_EQ(0, conversion.result);
    EXPECT_EQ(c.error, conversion.error);
    EXPECT_EQ(1, conversion.ObjectCount());
  }
}

TEST(Iges2DGuards, CountsAndPointersFromTheFileThatAreNotFollowed) {
  // None of these fail: the pointers lead nowhere and the lists are read as far as the record goes.
  struct Case {
    const char* name;
    int type;
    std::string parameters;
  };
  const Case cases[] = {
      {"composite with a huge count", 102, "2000000000,0"},
      {"composite with negative and huge pointers", 102, "3,-5,0,2000000000"},
      {"boundary with negative counts", 141, "1,1,0,2000000000,0,1,-7,-1,1,-2000000000"},
      {"subfigure instance of an entry past the directory", 408, "99,0.,0.,0.,1."},
      {"subfigure instance of a pointer that is not positive", 408, "-3,0.,0.,0.,1."},
      {"general symbol with a negative count", 228, "0,-2000000000,1,-2"},
      {"B-spline curve with negative counts", 126, "-5,-5,0,0,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    d.Add(110, "0.,0.,0.,1.,0.,0.");
    d.Add(c.type, c.parameters);
    d.Add(116, "1.,2.,3.");
    ScratchDirectory dir;
    const auto started = std::chrono::steady_clock::now();
    const Conversion conversion = Convert(dir, d);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
    EXPECT_EQ(1, conversion.result) << conversion.error;
    EXPECT_EQ(2, conversion.ObjectCount());
  }
}
