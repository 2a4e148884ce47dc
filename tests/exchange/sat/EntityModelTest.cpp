// The ACIS entity graph: links, attributes, colours, the body chain, the registry and the
// breadth-first iterator.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ACIPalette.h"
#include "WyrACISAttribute.h"
#include "WyrACISBuilder.h"
#include "WyrACISCurve.h"
#include "WyrACISEntityIterator.h"
#include "WyrACISGeometry.h"
#include "WyrACISRoot.h"
#include "WyrACISSurface.h"
#include "WyrACISTopology.h"

using namespace ACISLink;

TEST(EntityModelTest, LinkKeepsItsFirstNonNullValue) {
  WyrACISEntityScope scope;
  WyrACISVertex* vertex = CreateACISVertex();
  WyrACISEdge* first = CreateACISEdge();
  WyrACISEdge* second = CreateACISEdge();
  EXPECT_EQ(vertex->GetLink(Edge), nullptr);
  EXPECT_EQ(vertex->Links().count(Edge), 0u);

  vertex->SetLink(Edge, nullptr);  // creates the entry, blocks nothing
  EXPECT_EQ(vertex->Links().count(Edge), 1u);
  vertex->SetEdge(first);
  vertex->SetEdge(second);
  EXPECT_EQ(vertex->GetEdge(), first);
  vertex->SetLink(Edge, nullptr);
  EXPECT_EQ(vertex->GetEdge(), first);
}

TEST(EntityModelTest, ManyLinksStayInKeyOrder) {
  // Entities whose classes keep room for no link, for a few, and for the most any entity takes.
  const std::vector<std::pair<const char*, WyrACISEntity* (*)()>> makers = {
      {"point", [] { return static_cast<WyrACISEntity*>(CreateACISPoint3d(0, 0, 0)); }},
      {"pcurve", [] { return static_cast<WyrACISEntity*>(CreateACISCurve2d()); }},
      {"vertex", [] { return static_cast<WyrACISEntity*>(CreateACISVertex()); }},
      {"coedge", [] { return static_cast<WyrACISEntity*>(CreateACISCoEdge()); }},
  };
  for (const auto& maker : makers) {
    SCOPED_TRACE(maker.first);
    WyrACISEntityScope scope;
    WyrACISEntity* entity = maker.second();
    std::vector<WyrACISEntity*> targets;
    // Every key, in a scrambled order: more links than any entity of a conversion holds.
    for (int i = 0; i < 28; ++i) {
      const int key = (i * 11) % 28;
      targets.push_back(CreateACISPoint3d(key, 0, 0));
      entity->SetLink(key, targets.back());
      entity->SetLink(key, nullptr);  // the first value stays
      ASSERT_EQ(entity->Links().size(), static_cast<size_t>(i + 1));
    }
    int expectedKey = 0;
    for (const auto& link : entity->Links()) {
      EXPECT_EQ(link.first, expectedKey);
      EXPECT_EQ(link.second, targets[static_cast<size_t>((expectedKey * 23) % 28)]) << "key " << expectedKey;
      EXPECT_EQ(entity->GetLink(expectedKey), link.second);
      ++expectedKey;
    }
    EXPECT_EQ(expectedKey, 28);
    EXPECT_EQ(entity->GetLink(28), nullptr);
    EXPECT_EQ(entity->GetLink(-1), nullptr);
  }
}

TEST(EntityModelTest, NewEntitiesStartInTheirInitialState) {
  WyrACISEntityScope scope;
  WyrACISFace* face = CreateACISFace();
  WyrACISSurface_NURBS* surface = CreateACISNurbsSurface();
  WyrACISAttrACIColor* aci = CreateACISACIColor();
  EXPECT_EQ(face->GetIndex(), 0);
  EXPECT_TRUE(face->Links().empty());
  EXPECT_TRUE(face->IsForward());
  EXPECT_FALSE(surface->m_singularULow || surface->m_singularVLow || surface->m_singularUHigh || surface->m_singularVHigh);
  EXPECT_STREQ(surface->GetSingularUText(), "none");
  EXPECT_TRUE(surface->m_net.empty());
  EXPECT_EQ(aci->GetColorIndex(), 256);
  WyrACISPoint3d* point = CreateACISPoint3d(1, 2, 3);
  EXPECT_EQ(point->GetPosition().X(), 1);
  EXPECT_EQ(point->GetPosition().Y(), 2);
  EXPECT_EQ(point->GetPosition().Z(), 3);
}

TEST(EntityModelTest, AttributesFormAChainUnderTheFirstOwner) {
  WyrACISEntityScope scope;
  WyrACISBody* body = CreateACISBody();
  WyrACISFace* face = CreateACISFace();
  WyrACISAttrRGBColor* first = CreateACISRGBColor();
  WyrACISAttrACIColor* second = CreateACISACIColor();
  WyrACISAttrRGBColor* third = CreateACISRGBColor();

  body->AddAttribute(first);
  body->AddAttribute(second);
  body->AddAttribute(third);
  EXPECT_EQ(body->GetAttribute(), first);
  EXPECT_EQ(first->GetLink(Owner), body);
  EXPECT_EQ(first->GetLink(NextAttribute), second);
  EXPECT_EQ(second->GetLink(PrevAttribute), first);
  EXPECT_EQ(second->GetLink(Owner), body);
  EXPECT_EQ(second->GetLink(NextAttribute), third);
  EXPECT_EQ(third->GetLink(PrevAttribute), second);
  EXPECT_EQ(third->GetLink(Owner), body);

  // Shared with a face, the attribute stays the body's.
  face->AddAttribute(first);
  EXPECT_EQ(face->GetAttribute(), first);
  EXPECT_EQ(first->GetLink(Owner), body);

  // Added twice, an attribute is not chained after itself.
  WyrACISFace* other = CreateACISFace();
  WyrACISAttrRGBColor* lone = CreateACISRGBColor();
  other->AddAttribute(lone);
  other->AddAttribute(lone);
  EXPECT_EQ(lone->GetLink(NextAttribute), nullptr);
}

TEST(EntityModelTest, ColourIndexIsTheFirstNearestPaletteEntry) {
  struct Case {
    int r, g, b;
    int index;
  } cases[] = {
      {255, 0, 0, 1},          // equal to entry 10 too: the first wins
      {0, 0, 0, 0},            {128, 128, 128, 9},   {255, 255, 255, 7},  // 7 before 255
      {189, 126, 126, 13},     {79, 53, 59, 249},    {51, 51, 51, 250},   {190, 190, 190, 254},
      {80, 80, 80, 251},       {105, 105, 105, 252}, {130, 130, 130, 253}, {65, 65, 65, 8},
      {255, 191, 170, 21},     {0, 127, 255, 150},   {250, 2, 3, 1},      // near, not equal
  };
  WyrACISEntityScope scope;
  for (const Case& c : cases) {
    WyrACISAttrACIColor* attribute = CreateACISACIColor();
    attribute->SetColor(c.r, c.g, c.b);
    EXPECT_EQ(attribute->GetColorIndex(), c.index) << c.r << "," << c.g << "," << c.b;
  }
}

// The palette that colour indices are chosen from: the rows quoted for it exactly, and the rest
// by the shape of the usual AutoCAD table (24 hues, each a full and a pale colour at five
// brightness levels; the full colours are the hue's colour at 255 scaled down, the pale ones two
// thirds of the way to the level), within one unit of rounding.
TEST(EntityModelTest, PaletteRows) {
  struct Row {
    int index, r, g, b;
  } rows[] = {
      {0, 0, 0, 0},       {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},      {4, 0, 255, 255},
      {5, 0, 0, 255},     {6, 255, 0, 255},     {7, 255, 255, 255},   {8, 65, 65, 65},     {9, 128, 128, 128},
      {10, 255, 0, 0},    {11, 255, 170, 170},  {12, 189, 0, 0},      {13, 189, 126, 126}, {14, 129, 0, 0},
      {15, 129, 86, 86},  {16, 104, 0, 0},      {17, 104, 69, 69},    {18, 79, 0, 0},      {19, 79, 53, 53},
      {20, 255, 63, 0},   {21, 255, 191, 170},  {249, 79, 53, 59},    {250, 51, 51, 51},   {251, 80, 80, 80},
      {252, 105, 105, 105}, {253, 130, 130, 130}, {254, 190, 190, 190}, {255, 255, 255, 255},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ACIPalette[row.index][0], row.r) << row.index;
    EXPECT_EQ(ACIPalette[row.index][1], row.g) << row.index;
    EXPECT_EQ(ACIPalette[row.index][2], row.b) << row.index;
  }
  const int levels[5] = {255, 189, 129, 104, 79};
  for (int hue = 0; hue < 24; ++hue) {
    // The hue's colour at 255: one component 255, one 0, the third a quarter step 0/63/127/191/255.
    const unsigned char* top = ACIPalette[10 + 10 * hue];
    const double angle = 15.0 * hue;
    const int sector = hue / 4, step = hue % 4;
    const int rising = (255 * step) / 4, falling = (255 * (4 - step)) / 4;
    const int expected[6][3] = {{255, rising, 0}, {falling, 255, 0}, {0, 255, rising},
                                {0, falling, 255}, {rising, 0, 255}, {255, 0, falling}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(top[i], expected[sector][i]) << "hue " << angle << " component " << i;
    for (int level = 0; level < 5; ++level) {
      const int index = 10 + 10 * hue + 2 * level;
      const int B = levels[level];
      for (int i = 0; i < 3; ++i) {
        const int full = ACIPalette[index][i], pale = ACIPalette[index + 1][i];
        EXPECT_NEAR(full, top[i] * B / 255.0, 1.0) << index << " component " << i;
        EXPECT_NEAR(pale, (full + 2.0 * B) / 3.0, 1.0) << index + 1 << " component " << i;
      }
    }
  }
}

TEST(EntityModelTest, RgbColourIsStoredAsFractions) {
  WyrACISEntityScope scope;
  WyrACISAttrRGBColor* attribute = CreateACISRGBColor();
  attribute->SetColor(255, 0, 192);
  double r, g, b;
  attribute->GetColor(r, g, b);
  EXPECT_DOUBLE_EQ(r, 1.0);
  EXPECT_EQ(g, 0.0);
  EXPECT_DOUBLE_EQ(b, 192 * 0.00392156862745098);
}

TEST(EntityModelTest, CoedgeBelongsToALoopOrAWireNeverBoth) {
  WyrACISEntityScope scope;
  WyrACISCoEdge* inLoop = CreateACISCoEdge();
  WyrACISCoEdge* inWire = CreateACISCoEdge();
  WyrACISLoop* loop = CreateACISLoop();
  WyrACISWire* wire = CreateACISWire();
  inLoop->SetLoop(loop);
  inWire->SetWire(wire);
  try {
    inLoop->SetWire(wire);
    ADD_FAILURE() << "no exception";
  } catch (const WyrACISLinkConflict& conflict) {
    EXPECT_EQ(conflict.value, -1);
  }
  EXPECT_THROW(inWire->SetLoop(loop), WyrACISLinkConflict);
  EXPECT_EQ(inLoop->GetWire(), nullptr);
  EXPECT_EQ(inWire->GetLoop(), nullptr);
  EXPECT_EQ(inLoop->GetLoop(), loop);
}

TEST(EntityModelTest, UnitVectorsAreNormalisedUnlessTooShort) {
  WyrACISEntityScope scope;
  WyrACISCurve3d_Straight* straight = CreateACISStraight();
  straight->SetDirection(SACISPoint3d(0, 3, 4));
  EXPECT_DOUBLE_EQ(straight->GetDirection().Y(), 0.6);
  EXPECT_DOUBLE_EQ(straight->GetDirection().Z(), 0.8);
  WyrACISCurve3d_Ellipse* ellipse = CreateACISEllipse();
  ellipse->SetNormal(SACISPoint3d(0, 0, 1e-310));  // shorter than the smallest normal double
  EXPECT_EQ(ellipse->GetNormal().Z(), 1e-310);
  WyrACISSurface_Revolution* revolution = CreateACISRevolution();
  revolution->SetAxisDirection(SACISPoint3d(-2, 0, 0));
  EXPECT_EQ(revolution->GetAxisDirection().X(), -1.0);
}

TEST(EntityModelTest, BodyChainOfTheRoot) {
  WyrACISEntityScope scope;
  WyrACISRoot* root = CreateACISRoot();
  EXPECT_EQ(root->GetBodyCount(), 0);
  WyrACISBody* bodies[3] = {CreateACISBody(), CreateACISBody(), CreateACISBody()};
  for (WyrACISBody* body : bodies) root->AppendBody(body);
  root->AppendBody(bodies[1]);  // already in the chain: no cycle
  EXPECT_EQ(root->GetBodyCount(), 3);
  EXPECT_EQ(root->GetFirstBody(), bodies[0]);
  EXPECT_EQ(bodies[0]->GetNextBody(), bodies[1]);
  EXPECT_EQ(bodies[1]->GetNextBody(), bodies[2]);
  EXPECT_EQ(bodies[2]->GetNextBody(), nullptr);
}

TEST(EntityModelTest, AppendingFollowsBodiesLinkedWithoutIt) {
  WyrACISEntityScope scope;
  WyrACISRoot* root = CreateACISRoot();
  WyrACISBody* bodies[5] = {CreateACISBody(), CreateACISBody(), CreateACISBody(), CreateACISBody(),
                            CreateACISBody()};
  root->SetFirstBody(bodies[0]);
  bodies[0]->SetNextBody(bodies[1]);
  root->AppendBody(bodies[2]);
  EXPECT_EQ(bodies[1]->GetNextBody(), bodies[2]);
  bodies[2]->SetNextBody(bodies[3]);  // linked behind the last body appended
  root->AppendBody(bodies[1]);        // already in the chain
  root->AppendBody(bodies[4]);
  EXPECT_EQ(bodies[3]->GetNextBody(), bodies[4]);
  EXPECT_EQ(root->GetBodyCount(), 5);
}

TEST(EntityModelTest, IteratorWalksBreadthFirstOnce) {
  WyrACISEntityScope scope;
  WyrACISRoot* root = CreateACISRoot();
  WyrACISBody* body = CreateACISBody();
  WyrACISLump* lump = CreateACISLump();
  WyrACISShell* shell = CreateACISShell();
  WyrACISAttrRGBColor* colour = CreateACISRGBColor();
  WyrACISFace* face = CreateACISFace();
  root->SetFirstBody(body);
  body->SetLump(lump);
  body->AddAttribute(colour);  // the attribute links back to the body (owner)
  lump->SetBody(body);
  lump->SetShell(shell);
  shell->SetLump(lump);
  shell->SetFirstFace(face);
  face->SetShell(shell);
  face->AddAttribute(colour);  // a second path to the attribute
  body->SetLink(Transform, root);  // a link back to the start entity

  std::vector<WyrACISEntity*> order;
  WyrACISEntityIterator iterator(root);
  while (WyrACISEntity* entity = iterator.Next()) order.push_back(entity);
  // Level 1: body; level 2: lump (key 19) before the attribute (key 24); level 3: shell; then
  // the face.
  const std::vector<WyrACISEntity*> expected = {body, lump, colour, shell, face};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(iterator.Next(), nullptr);

  WyrACISEntityIterator lonely(CreateACISVertex());
  EXPECT_EQ(lonely.Next(), nullptr);
}

TEST(EntityModelTest, RegistryOwnsEntitiesUntilTheirScopeEnds) {
  WyrACISBuilder& registry = WyrACISBuilder::Instance();
  const size_t before = registry.Count();
  {
    WyrACISEntityScope scope;
    WyrACISBody* body = CreateACISBody();
    EXPECT_TRUE(registry.Contains(body));
    registry.Register(body);  // registered once only
    EXPECT_EQ(registry.Count(), before + 1);
    for (int i = 0; i < 1000; ++i) CreateACISPoint3d(i, 0, 0);
    EXPECT_EQ(registry.Count(), before + 1001);
  }
  EXPECT_EQ(registry.Count(), before);
}

TEST(EntityModelTest, ScopesReleaseOnlyTheirOwnEntities) {
  WyrACISBuilder& registry = WyrACISBuilder::Instance();
  const size_t before = registry.Count();
  auto outer = std::make_unique<WyrACISEntityScope>();
  WyrACISBody* outerBody = CreateACISBody();
  auto inner = std::make_unique<WyrACISEntityScope>();
  WyrACISBody* innerBody = CreateACISBody();
  outer.reset();  // closed before the inner one
  EXPECT_FALSE(registry.Contains(outerBody));
  EXPECT_TRUE(registry.Contains(innerBody));
  WyrACISBody* later = CreateACISBody();  // still the inner scope's
  inner.reset();
  EXPECT_FALSE(registry.Contains(innerBody));
  EXPECT_FALSE(registry.Contains(later));
  EXPECT_EQ(registry.Count(), before);
}
