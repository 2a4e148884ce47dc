// Reading NC programs: modal moves, arcs and circles, comments, and the tool path that results.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "TestLocale.h"
#include "WyrNC.h"

namespace {

// One move as read: "line", "arc" or "circle" (a whole-turn arc), its motion type and geometry.
struct Move {
  std::string kind;
  // Describe prints this as its number, and the expected texts below use 0 for G0, 1 for G1, 2 for
  // G2 and 3 for G3.
  int type = -1;
  ON_3dPoint start, end;
  ON_3dPoint centre;
  double radius = 0.0, sweepDegrees = 0.0;
  ON_3dPoint middle;  // the arc's point halfway
};

// The result is the reader's return value, 1 on success and 0 on failure; the -1 here means that
// no read has set it.
struct ProgramRead {
  int result = -1;
  std::vector<Move> moves;
};

// The reader returns lines and arcs in two arrays, with kinds, indices and types running in
// parallel. For move i, kinds[i] picks the array and indices[i] the place in it, so walking kinds
// puts the moves back into program order.
ProgramRead ReadFile(const std::string& path) {
  ProgramRead read;
  ON_ClassArray<ON_Line> lines;
  ON_ClassArray<ON_Arc> arcs;
  ON_SimpleArray<int> kinds, indices, types;
  read.result = WyrNC::NCToCurves(path.c_str(), lines, arcs, kinds, indices, types);
  // These are EXPECT checks because gtest's ASSERT macros return without a value, which does not
  // compile in a function that returns a ProgramRead.
  EXPECT_EQ(kinds.Count(), indices.Count());
  EXPECT_EQ(kinds.Count(), types.Count());
  // Each move owns one line or one arc, so the counts add up: mix.nc further down gives 5 kinds
  // for 2 lines and 3 arcs.
  EXPECT_EQ(kinds.Count(), lines.Count() + arcs.Count());
  for (int i = 0; i < kinds.Count(); ++i) {
    Move m;
    m.type = types[i];
    if (kinds[i] == NCLine) {
      const ON_Line& line = lines[indices[i]];
      m.kind = "line";
      m.start = line.from;
      m.end = line.to;
    } else {
      const ON_Arc& arc = arcs[indices[i]];
      // A whole turn starts and ends at the same point, so it gets its own word to stand apart
      // from a partial arc.
      m.kind = arc.IsCircle() ? "circle" : "arc";
      m.start = arc.StartPoint();
      m.end = arc.EndPoint();
      m.centre = arc.Center();
      m.radius = arc.Radius();
      m.sweepDegrees = arc.AngleDegrees();
      // Start, end, centre, radius and sweep are the same for a clockwise and a counter-clockwise
      // half circle; this point tells them apart.
      m.middle = arc.MidPoint();
    }
    read.moves.push_back(m);
  }
  return read;
}

// The moves are copied into the result, so it stays usable after dir goes out of scope here.
ProgramRead ReadProgram(const std::string& program) {
  ScratchDirectory dir;
  dir.Write("program.nc", program);
  return ReadFile(dir.Path("program.nc"));
}

std::string Text(const ON_3dPoint& p) {
  std::ostringstream out;
  // Twelve significant digits show coordinates such as 3.535533906 in full, where the stream's
  // default of six would cut them to 3.53553.
  out.precision(12);
  out << "(" << p.x << "," << p.y << "," << p.z << ")";
  return out.str();
}

// "line 0 (0,0,0)-(10,10,0)" for comparing whole programs; coordinates rounded to 1e-9.
std::string Describe(const Move& m) {
  auto rounded = [](ON_3dPoint p) {
    // Adding 0.0 turns a negative zero into plain zero. An x of -1.42e-14 is scaled to -1.42e-5
    // and rounds to -0, which would otherwise print as "-0" and not match the expected "0".
    for (int i = 0; i < 3; ++i) p[i] = std::round(p[i] * 1e9) / 1e9 + 0.0;
    return p;
  };
  std::string text = m.kind + " " + std::to_string(m.type) + " " + Text(rounded(m.start)) + "-" + Text(rounded(m.end));
  if (m.kind != "line") {
    std::ostringstream extra;
    // Text sets its own precision for the centre, while the radius and sweep go out with this
    // stream's default of six significant digits.
    extra << " c" << Text(rounded(m.centre)) << " r" << std::round(m.radius * 1e9) / 1e9 << " s"
          << std::round(m.sweepDegrees * 1e9) / 1e9;
    text += extra.str();
  }
  return text;
}

std::vector<std::string> Describe(const ProgramRead& read) {
  std::vector<std::string> moves;
  for (const Move& m : read.moves) moves.push_back(Describe(m));
  return moves;
}

}  // namespace

// The position starts at the origin with no G mode set. Since each expected move names its start,
// a silent move shows as a gap: after "X10 G90" the next line starts at (10,0,0), although the
// last drawn one ended at (1,0,0). A line with a value that is not finite is dropped whole: "G1
// X1e999 Y5" does not take its Y5 either, so the later G0 Y7 still starts at (0,0,0).
TEST(NcReaderTest, ModalMovesAndWordOrder) {
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> moves;
  } cases[] = {
      {"rapid then feeds", "G0 X10 Y10\nG1 X20\nG1 Y20\n",
       {"line 0 (0,0,0)-(10,10,0)", "line 1 (10,10,0)-(20,10,0)", "line 1 (20,10,0)-(20,20,0)"}},
      {"feeds stay in force", "G1 X5\nY5 Z-1\nF100\nX0\n",
       {"line 1 (0,0,0)-(5,0,0)", "line 1 (5,0,0)-(5,5,-1)", "line 1 (5,5,-1)-(0,5,-1)"}},
      {"coordinates before any G word move without drawing, then rapidly", "X5 Y5\nX10 Y10\n",
       {"line 0 (5,5,0)-(10,10,0)"}},
      {"G0 alone leaves the next coordinates a silent move", "G0\nX20 Y20\nG1 X0\n",
       {"line 1 (20,20,0)-(0,20,0)"}},
      {"G0 with coordinates draws", "G0 X20 Y20\n", {"line 0 (0,0,0)-(20,20,0)"}},
      {"an unknown G word before coordinates", "G1 X1\nG90 X10\n", {"line 1 (0,0,0)-(1,0,0)", "line 1 (1,0,0)-(10,0,0)"}},
      {"an unknown G word after coordinates", "G1 X1\nX10 G90\nX20\n",
       {"line 1 (0,0,0)-(1,0,0)", "line 1 (10,0,0)-(20,0,0)"}},
      {"words run together", "G1X10Y5\nG0X0Y0\n", {"line 1 (0,0,0)-(10,5,0)", "line 0 (10,5,0)-(0,0,0)"}},
      {"line numbers, feeds, spindle and tools are skipped", "N10 G1 X3 F250 S8000 M3 T2 D1\n",
       {"line 1 (0,0,0)-(3,0,0)"}},
      {"comments", "G1 X10 (feed) (comment X99)\nG1 Y10 ; Y99\n(X50)\n;X60\n",
       {"line 1 (0,0,0)-(10,0,0)", "line 1 (10,0,0)-(10,10,0)"}},
      {"a comment hides only itself", "G1 (cut) X25\n(start)G1 Y5\nG0(a)X0(b)Y0\n",
       {"line 1 (0,0,0)-(25,0,0)", "line 1 (25,0,0)-(25,5,0)", "line 0 (25,5,0)-(0,0,0)"}},
      {"a comment left open runs to the end of the line", "G1 X5 (open X9 Y9\nY3\n",
       {"line 1 (0,0,0)-(5,0,0)", "line 1 (5,0,0)-(5,3,0)"}},
      {"a semicolon inside a comment does not end the line", "G1 (a;b) X4\n", {"line 1 (0,0,0)-(4,0,0)"}},
      {"lower-case words do nothing", "g1 x10\nG1 X5\n", {"line 1 (0,0,0)-(5,0,0)"}},
      {"CR LF and a last line without its end", "G1 X10\r\nG1 Y10", {"line 1 (0,0,0)-(10,0,0)", "line 1 (10,0,0)-(10,10,0)"}},
      {"a zero-length move draws nothing", "G1 X0 Y0\nG0 X0\n", {}},
      {"a position that is not finite moves nothing",
       "G1 X1e999 Y5\nG1 Xnan\nG0 X-inf Y6\nG0 Y7\nI1e999 G2 X3 Y3\n", {"line 0 (0,0,0)-(0,7,0)"}},
      {"huge G numbers change no mode", "G1e30 X5\nG-99999999999 X6\nG1 X7\n",
       {"line 0 (5,0,0)-(6,0,0)", "line 1 (6,0,0)-(7,0,0)"}},
      {"numbers as %.17g writes them, exponents included",
       "G1 X-1.4210854715202004e-14 Y12.000000000000002 Z-2.5000000000000001e+01\n", {"line 1 (0,0,0)-(0,12,-25)"}},
      {"a number takes at most 64 characters", "G1 X11111111111111111111111111111111111111111111111111111111111111112\n",
       {"line 1 (0,0,0)-(1.11111111111e+63,0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRead read = ReadProgram(c.program);
    // A program that draws nothing is still a successful read, as in the zero-length case with its
    // empty list.
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(Describe(read), c.moves);
  }
}

// In these cases a D is an exponent when the number has a decimal point or a sign follows the D:
// 0.25d1 is 2.5 and 1D+00 is 1. In X10D2 neither holds, so X stays 10 and D2 is a word of its own.
TEST(NcReaderTest, LineEndsAndNumbersOfOtherSystems) {
  // Programs from old Macs (CR alone), Windows (CR LF), editors that write a byte order mark, and
  // CAM systems that write Fortran's exponent letter D.
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> moves;
  } cases[] = {
      {"CR alone", "G1 X10\rY10\rX0\r",
       {"line 1 (0,0,0)-(10,0,0)", "line 1 (10,0,0)-(10,10,0)", "line 1 (10,10,0)-(0,10,0)"}},
      {"CR LF", "G1 X10\r\nY10\r\n", {"line 1 (0,0,0)-(10,0,0)", "line 1 (10,0,0)-(10,10,0)"}},
      {"byte order mark", "\xEF\xBB\xBFG1 X10\n", {"line 1 (0,0,0)-(10,0,0)"}},
      {"D exponents", "G1 X1.0D+01 Y0.25d1\nG1 X1D+00\nG1 X1.5D1 Z-2.0D-1\n",
       {"line 1 (0,0,0)-(10,2.5,0)", "line 1 (10,2.5,0)-(1,2.5,0)", "line 1 (1,2.5,0)-(15,2.5,-0.2)"}},
      {"a D after a whole number is a tool offset", "G1D1 X10D2\nG41D01 X20\n",
       {"line 1 (0,0,0)-(10,0,0)", "line 1 (10,0,0)-(20,0,0)"}},
      {"a D exponent beyond the range of double", "G1 X1.0D+999\nG1 X5\n", {"line 1 (0,0,0)-(5,0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRead read = ReadProgram(c.program);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(Describe(read), c.moves);
  }
}

TEST(NcReaderTest, ArcsAndCircles) {
  struct Case {
    const char* name;
    const char* program;
    std::vector<std::string> moves;
    ON_3dPoint middle;  // of the first arc, when it is one
  } cases[] = {
      {"clockwise half", "G2 X10 Y0 I5 J0\n", {"arc 2 (0,0,0)-(10,0,0) c(5,0,0) r5 s180"}, {5, 5, 0}},
      {"counter-clockwise half", "G3 X10 Y0 I5 J0\n", {"arc 3 (0,0,0)-(10,0,0) c(5,0,0) r5 s180"}, {5, -5, 0}},
      {"target at the start: a circle; J left out is 0", "G2 X0 Y0 I5\n", {"circle 2 (10,0,0)-(10,0,0) c(5,0,0) r5 s360"},
       ON_3dPoint::UnsetPoint},
      {"the radius form draws nothing", "G2 X10 Y0 R5\nG1 X0\n", {"line 1 (10,0,0)-(0,0,0)"}, ON_3dPoint::UnsetPoint},
      {"only I: the centre's y is the current y", "G1 X5 Y3\nG3 X-5 Y3 I-5\n",
       {"line 1 (0,0,0)-(5,3,0)", "arc 3 (5,3,0)-(-5,3,0) c(0,3,0) r5 s180"}, ON_3dPoint::UnsetPoint},
      {"three quarters clockwise", "G1 X5\nG2 X0 Y5 I-5\n", {"line 1 (0,0,0)-(5,0,0)", "arc 2 (5,0,0)-(0,5,0) c(0,0,0) r5 s270"},
       ON_3dPoint::UnsetPoint},
      {"an end off the circle only gives the direction", "G1 X5\nG3 X0 Y50 I-5\n",
       {"line 1 (0,0,0)-(5,0,0)", "arc 3 (5,0,0)-(0,5,0) c(0,0,0) r5 s90"}, ON_3dPoint::UnsetPoint},
      {"a helix quarter: z does not change the arc", "G1 X5\nG3 X3.5355339059327378 Y3.5355339059327378 Z-7 I-5\n",
       {"line 1 (0,0,0)-(5,0,0)", "arc 3 (5,0,0)-(3.535533906,3.535533906,0) c(0,0,0) r5 s45"}, ON_3dPoint::UnsetPoint},
      {"a helix turn back over the start is a whole turn", "G1 X5\nG2 X5 Y0 Z-1 I-5\n",
       {"line 1 (0,0,0)-(5,0,0)", "circle 2 (5,0,0)-(5,0,0) c(0,0,0) r5 s360"}, ON_3dPoint::UnsetPoint},
      {"the centre holds for its line only", "G2 X10 Y0 I5\nF100\n(comment)\n\nM3\nX0\n",
       {"arc 2 (0,0,0)-(10,0,0) c(5,0,0) r5 s180"}, ON_3dPoint::UnsetPoint},
      {"a centre at the start gives no arc", "G2 X10 Y0 I0 J0\nG1 X0\n", {"line 1 (10,0,0)-(0,0,0)"},
       ON_3dPoint::UnsetPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRead read = ReadProgram(c.program);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(Describe(read), c.moves);
    // UnsetPoint is not a valid point, so cases that use it skip this check. Cases that give a
    // middle must have the arc as their first move; the test for empty keeps moves[0] from being
    // read when nothing was drawn.
    if (c.middle.IsValid() && !read.moves.empty()) {
      EXPECT_LT(read.moves[0].middle.DistanceTo(c.middle), 1e-9) << Text(read.moves[0].middle);
    }
  }
}

// The pocket's outline is closed: four sides joined by counter-clockwise quarter arcs of radius 10
// lead from (10,0,-1) back to it. The circles of helix.nc are flat, each at one height, the first
// at z 0 and the next at z -1.
TEST(NcReaderTest, HandWrittenPrograms) {
  struct Case {
    const char* file;
    std::vector<std::string> moves;
  } cases[] = {
      {"pocket.nc",
       {"line 0 (0,0,0)-(0,0,5)", "line 0 (0,0,5)-(10,0,5)", "line 1 (10,0,5)-(10,0,-1)",
        "line 1 (10,0,-1)-(40,0,-1)", "arc 3 (40,0,-1)-(50,10,-1) c(40,10,-1) r10 s90", "line 1 (50,10,-1)-(50,40,-1)",
        "arc 3 (50,40,-1)-(40,50,-1) c(40,40,-1) r10 s90", "line 1 (40,50,-1)-(10,50,-1)",
        "arc 3 (10,50,-1)-(0,40,-1) c(10,40,-1) r10 s90", "line 1 (0,40,-1)-(0,10,-1)",
        "arc 3 (0,10,-1)-(10,0,-1) c(10,10,-1) r10 s90", "line 0 (10,0,-1)-(10,0,5)"}},
      {"helix.nc",
       {"line 0 (0,0,0)-(20,0,2)", "line 1 (20,0,2)-(20,0,0)", "circle 2 (20,0,0)-(20,0,0) c(0,0,0) r20 s360",
        "circle 2 (20,0,-1)-(20,0,-1) c(0,0,-1) r20 s360", "arc 2 (20,0,-1)-(0,20,-1) c(0,0,-1) r20 s270",
        "line 1 (-20,0,-2)-(0,0,-2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // These programs are read in place, so the files must exist in the nc folder under
    // WYR_TEST_DATA_DIR.
    const ProgramRead read = ReadFile(std::string(WYR_TEST_DATA_DIR) + "/nc/" + c.file);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(Describe(read), c.moves);
  }
}

TEST(NcReaderTest, LongLinesAreReadWhole) {
  // A comment running past 254 characters: a line read in pieces would take the X99 after it.
  const std::string program = "G1 X1 (" + std::string(300, 'a') + " X99)\nG1 " + std::string(400, ' ') + "Y7\n";
  const ProgramRead read = ReadProgram(program);
  // Y7 stands 403 characters into its line. A feed from (1,0,0) to (1,7,0) shows that it was read
  // under that line's G1 and that x was still 1, not 99.
  EXPECT_EQ(Describe(read), (std::vector<std::string>{"line 1 (0,0,0)-(1,0,0)", "line 1 (1,0,0)-(1,7,0)"}));
}

TEST(NcReaderTest, AVeryLongLineTakesTimeInProportionToItsLength) {
  // 2 MB of words on one line: every word is read, each from where it stands.
  std::string line = "G1";
  while (line.size() < (size_t{2} << 20)) line += " X1 Y2 Z3 F100";
  // Repeated words on one line overwrite each other and the line makes a single move, so this
  // final X7 replaces the X1 values. The end point (7,2,3) proves that reading got to the end.
  line += " X7\n";
  const auto started = std::chrono::steady_clock::now();
  const ProgramRead read = ReadProgram(line);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(Describe(read), std::vector<std::string>{"line 1 (0,0,0)-(7,2,3)"});
  // The line holds about 600,000 words. A reader that went over the rest of the line for each of
  // them would touch some 600,000 times 1 MB, far more than two seconds allow. The time includes
  // writing the scratch file.
  EXPECT_LT(seconds, 2.0);
}

TEST(NcReaderTest, NumbersReadTheSameInEveryLocale) {
  CommaLocale comma;
  // Without an active comma locale the test would pass without testing anything, so it stops here.
  // Under a decimal comma, strtod would stop at the point and read 1.5 as 1.
  ASSERT_TRUE(comma.Active());
  const ProgramRead read = ReadProgram("G1 X1.5 Y-2.25\n");
  EXPECT_EQ(Describe(read), std::vector<std::string>{"line 1 (0,0,0)-(1.5,-2.25,0)"});
}

TEST(NcReaderTest, KindsIndicesAndNurbsForms) {
  ScratchDirectory dir;
  // In order: a feed to (10,0), a half circle about (5,0) back to the origin, a whole circle about
  // (3,0), a rapid to (5,5) and a clockwise quarter about the origin to (5,-5).
  dir.Write("mix.nc", "G1 X10\nG3 X0 Y0 I-5\nG2 X0 Y0 I3\nG0 X5 Y5\nG2 X5 Y-5 I-5 J-5\n");
  ON_ClassArray<ON_Line> lines;
  ON_ClassArray<ON_Arc> arcs;
  ON_SimpleArray<int> kinds, indices, types;
  ASSERT_EQ(WyrNC::NCToCurves(dir.Path("mix.nc").c_str(), lines, arcs, kinds, indices, types), 1);
  const std::vector<int> expectedKinds = {NCLine, NCArc, NCArc, NCLine, NCArc};
  // Indices count separately for lines and arcs: the second line, fourth in the program, has index
  // 1, and the third arc has index 2.
  const std::vector<int> expectedIndices = {0, 0, 1, 1, 2};
  const std::vector<int> expectedTypes = {NCFeed, NCCounterClockwise, NCClockwise, NCRapid, NCClockwise};
  EXPECT_EQ(std::vector<int>(kinds.Array(), kinds.Array() + kinds.Count()), expectedKinds);
  EXPECT_EQ(std::vector<int>(indices.Array(), indices.Array() + indices.Count()), expectedIndices);
  EXPECT_EQ(std::vector<int>(types.Array(), types.Array() + types.Count()), expectedTypes);

  // This overload returns the same geometry without the parallel arrays, so the order between
  // lines and arcs is not given.
  ON_ClassArray<ON_Line> onlyLines;
  ON_ClassArray<ON_Arc> onlyArcs;
  ASSERT_EQ(WyrNC::NCToCurves(dir.Path("mix.nc").c_str(), onlyLines, onlyArcs), 1);
  EXPECT_EQ(onlyLines.Count(), 2);
  EXPECT_EQ(onlyArcs.Count(), 3);

  ON_ClassArray<ON_NurbsCurve> curves;
  curves.AppendNew();  // replaced
  ASSERT_EQ(WyrNC::NCToNurbsCurves(dir.Path("mix.nc").c_str(), curves), 1);
  // Five curves for five moves; a sixth would mean that the entry appended above had been kept.
  ASSERT_EQ(curves.Count(), 5);
  EXPECT_LT(curves[0].PointAtEnd().DistanceTo(ON_3dPoint(10, 0, 0)), 1e-12);
  // The counter-clockwise half from (10,0) to (0,0) passes over (5,5). Its curve is symmetric, so
  // the middle of the domain falls on the middle of the arc.
  EXPECT_LT(curves[1].PointAt(curves[1].Domain().Mid()).DistanceTo(ON_3dPoint(5, 5, 0)), 1e-9);
  EXPECT_LT(curves[4].PointAtEnd().DistanceTo(ON_3dPoint(5, -5, 0)), 1e-9);
  for (int i = 0; i < curves.Count(); ++i) EXPECT_TRUE(curves[i].IsValid()) << i;
}

// A failed read returns 0 and leaves the caller's arrays as they were; a successful one returns 1
// and replaces their contents, even with nothing.
TEST(NcReaderTest, FilesThatCannotBeReadOrAreEmpty) {
  ScratchDirectory dir;
  dir.Write("empty.nc", "");
  // A single line end is enough to count as a program: it succeeds with no moves, while the file
  // of zero bytes above is an error.
  dir.Write("blank.nc", "\n");
  struct Case {
    std::string path;
    int result;
    const char* error;
  } cases[] = {
      {dir.Path("missing.nc"), 0, "Unable to read NC file"},
      {dir.Path(), 0, "Unable to read NC file"},
      {dir.Path("empty.nc"), 0, "CAM program file appears to be empty"},
      {dir.Path("blank.nc"), 1, "earlier text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Seeding the error text shows that success does not clear it: blank.nc expects "earlier text"
    // to be there still.
    WyrNC::SetError("%s", "earlier text");
    ON_ClassArray<ON_Line> lines;
    lines.AppendNew();
    ON_ClassArray<ON_Arc> arcs;
    arcs.AppendNew();
    ON_SimpleArray<int> kinds, indices, types;
    kinds.Append(5);
    EXPECT_EQ(WyrNC::NCToCurves(c.path.c_str(), lines, arcs, kinds, indices, types), c.result);
    EXPECT_EQ(std::string(WyrNC::GetError()), c.error);
    // Each array was given one entry beforehand, so a count of 1 means untouched and 0 means
    // emptied.
    EXPECT_EQ(lines.Count(), c.result ? 0 : 1);
    EXPECT_EQ(arcs.Count(), c.result ? 0 : 1);
    EXPECT_EQ(kinds.Count(), c.result ? 0 : 1);
    ON_ClassArray<ON_NurbsCurve> curves;
    curves.AppendNew();
    // The NURBS reader is held to the same rule for its return value and its array.
    EXPECT_EQ(WyrNC::NCToNurbsCurves(c.path.c_str(), curves), c.result);
    EXPECT_EQ(curves.Count(), c.result ? 0 : 1);
  }
}

TEST(NcReaderTest, ReadersAreObjectsWithTheirOwnState) {
  // The state of one program does not reach the next read.
  ScratchDirectory dir;
  dir.Write("first.nc", "G1 X10 Y10\n");
  // X5 comes before any G word, so a fresh reader moves silently. If the G1 and the position
  // (10,10,0) of first.nc were carried over, this would draw a line.
  dir.Write("second.nc", "X5\n");
  ProgramRead first = ReadFile(dir.Path("first.nc"));
  ProgramRead second = ReadFile(dir.Path("second.nc"));
  EXPECT_EQ(first.moves.size(), 1u);
  EXPECT_TRUE(second.moves.empty());
  WyrNC a, b;
  b = a;  // copies are allowed
}
