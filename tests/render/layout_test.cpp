/*
 * Checks how meters are turned into boxes: first the counting of boxes, rows and window height,
 * then the placing of gauges in a given area. The two must agree on the rules, such as four
 * processors to a full box and a group that ends on a whole box, or the window would not fit its
 * content. Placement is observed through a painter that stores the squares it is handed.
 */
#include <gtest/gtest.h>

#include "render/fake_facts.h"
#include "render/layout.h"
#include "support/log_capture.h"
#include "support/meters.h"
#include "support/scoped_config.h"

namespace {

// Bit n stands for the drive letter n places after A, so bit 2 is C.
constexpr uint32_t kCFixed = 1u << 2;

// With eight processors these four entries take six boxes: CPU 1, Core 2, Memory 1 and Network 2.
const MeterList kDefault = {On(MeterId::CPU), On(MeterId::Core), On(MeterId::Memory), On(MeterId::Network)};

// Records the squares that the layout hands out.
class Squares : public GaugePainter {
 public:
  // Copies the square and the label, so the record stays valid after the walk and keeps the order
  // of painting.
  void Paint(const MeterItem& item, const RectF& square) override {
    squares.push_back(square);
    labels.push_back(item.label);
  }
  std::vector<RectF> squares;
  std::vector<std::wstring> labels;
};

MeterItem Gauge(std::wstring label = L"", int split = 1) {
  MeterItem item;
  item.label = std::move(label);
  item.split = split;
  return item;
}

// Children with a split of 2 are quarters of a full box. The group itself is not painted; it just
// holds them together.
MeterItem CoreGroup(int processors) {
  MeterItem group;
  for (int i = 0; i < processors; ++i) group.children.push_back(Gauge(L"Core" + std::to_wstring(i + 1), 2));
  return group;
}

void ExpectSquare(const RectF& r, float left, float top, float edge) {
  EXPECT_FLOAT_EQ(r.left, left);
  EXPECT_FLOAT_EQ(r.top, top);
  EXPECT_FLOAT_EQ(r.right, left + edge);
  EXPECT_FLOAT_EQ(r.bottom, top + edge);
}

}  // namespace

// For the first row, 6 boxes in 2 columns make 3 rows, and 3 * 150 + 2 = 452; debug mode adds 200.
// Core boxes are rounded up, so 5, 6 and 8 processors all take 2. At a billion pixels the six rows
// exceed 32 bits, so the height has to be limited before it is narrowed.
TEST(ComputeGrid, BoxesRowsAndHeight) {
  // One that is off, a deprecated id, an unknown id and a drive outside the mask count nothing.
  // Drive C counts two boxes, for write and read.
  const MeterList oddOnes = {Off(MeterId::CPU), On(MeterId::DrivesDeprecated), On(static_cast<MeterId>(999)),
                             On(Drive('D')), On(Drive('C'))};
  const MeterList none = {};
  const struct {
    const char* name;
    int width, columns;
    bool debug;
    const MeterList* meters;
    int processors;
    uint32_t fixed;
    int meterCount, vCount, boxSize, height;
  } cases[] = {
      {"8 processors", 300, 2, false, &kDefault, 8, 0, 6, 3, 150, 452},
      {"8 processors, debug", 300, 2, true, &kDefault, 8, 0, 6, 3, 150, 652},
      {"6 processors: Core takes 2", 300, 2, false, &kDefault, 6, 0, 6, 3, 150, 452},
      {"5 processors", 300, 3, false, &kDefault, 5, 0, 6, 2, 100, 202},
      {"no meter", 300, 2, false, &none, 8, 0, 0, 0, 150, 2},
      {"no meter, debug", 300, 2, true, &none, 8, 0, 0, 0, 150, 202},
      {"only the fixed drive counts", 300, 2, false, &oddOnes, 8, kCFixed, 2, 1, 150, 152},
      {"width not divided", 399, 4, false, &kDefault, 8, 0, 6, 2, 99, 200},
      {"a billion pixels wide stays a window", 1000000000, 1, false, &kDefault, 8, 0, 6, 6, 1000000000,
       kMaxWindowExtent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridInputs in{c.columns, c.debug, c.meters, c.processors, c.fixed};
    const GridSize grid = ComputeGrid(c.width, in);
    EXPECT_EQ(grid.meterCount, c.meterCount);
    EXPECT_EQ(grid.vCount, c.vCount);
    EXPECT_EQ(grid.boxSize, c.boxSize);
    EXPECT_EQ(grid.height, c.height);
  }
}

// Drive C adds its two boxes to the six, giving 4 rows and 4 * 150 + 2 = 602. Clearing the mask
// brings back 452 although the meter entry is still switched on.
TEST(ComputeWindowHeight, UsesTheSettingsTheProcessorsAndTheDrivesDecidedAtStartAndLogs) {
  FakeFacts facts;
  FakeFacts::processors = 8;
  ScopedConfig config;
  config->MeterConfigs = kDefault;
  config->MeterConfigs.push_back(On(Drive('C')));
  config->fixedDriveMask = kCFixed;
  config->ColumnCount = 2;
  LogCapture log;
  EXPECT_EQ(ComputeWindowHeight(300), 602);
  config->fixedDriveMask = 0;  // the drive went away: only the decided set counts
  EXPECT_EQ(ComputeWindowHeight(300), 452);
  EXPECT_EQ(log.Messages(), (std::vector<std::wstring>{L" meterCount=8, vCount=4, boxSize=150",
                                                       L" meterCount=6, vCount=3, boxSize=150"}));
}

TEST(LayoutBoxes, EightProcessorsFillTwoBoxesFourToABox) {
  MeterItem cores = CoreGroup(8);
  MeterItem cpu = Gauge(L"CPU"), memory = Gauge(L"Memory"), sent = Gauge(L"sent"), received = Gauge(L"received");
  const std::vector<const MeterItem*> root = {&cpu, &cores, &memory, &sent, &received};
  Squares painter;
  // Goes in as the top of the first row and comes back as the bottom of the last one, which is
  // where further content can start.
  float y = 0;
  // The result counts painted gauges, not boxes: four whole ones and eight quarters.
  EXPECT_EQ(LayoutBoxes(root, 0, 150, 0, y, 300, 452, painter), 12);
  EXPECT_FLOAT_EQ(y, 450);
  const std::vector<std::wstring> order = {L"CPU",   L"Core1", L"Core2", L"Core3", L"Core4",  L"Core5",
                                           L"Core6", L"Core7", L"Core8", L"Memory", L"sent", L"received"};
  EXPECT_EQ(painter.labels, order);
  ExpectSquare(painter.squares[0], 0, 0, 150);
  ExpectSquare(painter.squares[1], 150, 0, 75);  // top left of the second box
  ExpectSquare(painter.squares[2], 225, 0, 75);
  ExpectSquare(painter.squares[3], 150, 75, 75);
  ExpectSquare(painter.squares[4], 225, 75, 75);
  ExpectSquare(painter.squares[5], 0, 150, 75);  // the fifth goes on in the next full box
  ExpectSquare(painter.squares[8], 75, 225, 75);
  ExpectSquare(painter.squares[9], 150, 150, 150);
  ExpectSquare(painter.squares[10], 0, 300, 150);
  ExpectSquare(painter.squares[11], 150, 300, 150);
}

// A group is closed to a whole box: processors 5 and 6 take the upper half of the second box, and
// Memory does not slip in below them.
TEST(LayoutBoxes, SixProcessorsLeaveTheLowerHalfOfTheSecondBoxEmpty) {
  MeterItem cores = CoreGroup(6);
  MeterItem memory = Gauge(L"Memory");
  const std::vector<const MeterItem*> root = {&cores, &memory};
  Squares painter;
  float y = 0;
  EXPECT_EQ(LayoutBoxes(root, 0, 150, 0, y, 300, 302, painter), 7);
  ExpectSquare(painter.squares[4], 150, 0, 75);
  ExpectSquare(painter.squares[5], 225, 0, 75);
  ExpectSquare(painter.squares[6], 0, 150, 150);  // Memory: next row
  EXPECT_FLOAT_EQ(y, 300);                         // the partly filled row still closes
}

TEST(LayoutBoxes, StopsAtTheBottomLimitAndKeepsTheToleranceOfOneUnit) {
  // Width 399, 4 columns, 40 boxes: height 992, box 99.75; the tenth row would
  // reach the bottom, so the walk stops after the ninth.
  std::vector<MeterItem> items(40);
  std::vector<const MeterItem*> root;
  // The pointers refer into the vector above, so it must not grow once they are taken.
  for (const MeterItem& item : items) root.push_back(&item);
  Squares painter;
  float y = 0;
  // The height came from the truncated box, 10 * 99 + 2 = 992, while drawing uses 99.75. Ten rows
  // would need 997.5, but nine end at 897.75, and 9 * 4 gives 36.
  EXPECT_EQ(LayoutBoxes(root, 0, 399 / 4.0f, 0, y, 399, 992, painter), 36);
  EXPECT_FLOAT_EQ(y, 897.75f);

  // Four boxes that overshoot the right limit by less than a unit stay in one row.
  Squares row;
  // The walk above moved y, so it has to start again at the top.
  y = 0;
  // Starting at index 36 leaves four of the 40 items. Together they are 4 * 100.2 = 400.8 wide,
  // 0.8 over the limit; without the tolerance the fourth would wrap to a second row.
  EXPECT_EQ(LayoutBoxes(root, 36, 100.2f, 0, y, 400, 1000, row), 4);
  for (const RectF& r : row.squares) EXPECT_FLOAT_EQ(r.top, 0);
  EXPECT_FLOAT_EQ(y, 100.2f);
}
