/*
 * Builds the tick tables of the gauges and holds the logarithmic mapping that ticks and needles
 * share. The percent and drive tables are fixed and live as long as the program, so callers may
 * keep their pointers. The network table is rewritten in place whenever its full scale changes.
 */
#include "render/scales.h"

#include <cmath>

namespace {

std::array<ScaleMark, 11> MakePercentScale() {
  std::array<ScaleMark, 11> marks{};
  for (int i = 0; i <= 10; ++i) {
    marks[i].position = static_cast<float>(100 - 10 * i);
    marks[i].color = kGrey;
  }
  // The first mark at or below a value gives the band: 85 falls to the mark at 80 and is orange,
  // 65 falls to 60 and is grey.
  marks[0].color = kRed;     // 100
  marks[1].color = kRed;     // 90
  marks[2].color = kOrange;  // 80
  marks[3].color = kYellow;  // 70
  return marks;
}

// One decade mark of the drive and network scales: a rate in KB/s, its band
// colour and its label.
struct DecadeMark {
  float value;
  ColorF color;
  const wchar_t* label;
};

// Writes the N decade marks, highest first, then the closing mark at 0.
template <size_t N>
void PlaceDecades(ScaleMark* marks, const DecadeMark (&rows)[N], float logTop) {
  for (size_t i = 0; i < N; ++i) {
    marks[i].position = LogPosition(rows[i].value, logTop);
    marks[i].color = rows[i].color;
    marks[i].label = rows[i].label;
  }
  marks[N].position = 0;
  marks[N].color = kGrey;
  marks[N].label.clear();
}

std::array<ScaleMark, 8> MakeDriveScale() {
  static const DecadeMark rows[] = {
      {10000000.0f, kRed, L"10G"}, {1000000.0f, kRed, L"1G"},   {100000.0f, kRed, L"100M"},
      {10000.0f, kOrange, L"10M"}, {1000.0f, kYellow, L"1M"},  {100.0f, kGrey, L"100K"},
      {10.0f, kGrey, L"10K"},
  };
  std::array<ScaleMark, 8> marks{};
  PlaceDecades(marks.data(), rows, DriveScaleLogTop());
  return marks;
}

}  // namespace

// The value must be above 0; 100 on a scale topped at 1000 (logTop 3) stands at 66.7.
float LogPosition(float value, float logTop) { return std::log10(value) / logTop * 100; }

float DriveScaleLogTop() {
  static const float top = std::log10(10485760.0f);
  return top;
}

const ScaleMark* PercentScale() {
  static const std::array<ScaleMark, 11> scale = MakePercentScale();
  return scale.data();
}

const ScaleMark* DriveScale() {
  static const std::array<ScaleMark, 8> scale = MakeDriveScale();
  return scale.data();
}

float TrafficFullScale(int32_t trafficMax) {
  // The division drops the remainder: 9999 becomes 9 and is raised to 10, whose logarithm of 1 is
  // a usable divisor.
  const float full = static_cast<float>(trafficMax / 1000);
  return full < 10 ? 10.0f : full;
}

void BuildTrafficScale(TrafficScale& scale, int32_t trafficMax) {
  static const DecadeMark rows[] = {
      {1000000.0f, kRed, L"1G"},  {100000.0f, kRed, L"100M"}, {10000.0f, kRed, L"10M"},
      {1000.0f, kRed, L"1M"},     {100.0f, kOrange, L"100K"}, {10.0f, kYellow, L"10K"},
  };
  const float full = TrafficFullScale(trafficMax);
  // Marks above the full scale land beyond 100: for a trafficMax of 1000000, 1M stands at 100 and
  // 1G at 200.
  PlaceDecades(scale.marks.data(), rows, std::log10(full));
  scale.fullScale = full;
}
