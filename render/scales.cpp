#include "render/scales.h"

#include <cmath>

namespace {

std::array<ScaleMark, 11> MakePercentScale() {
  std::array<ScaleMark, 11> marks{};
  for (int i = 0; i <= 10; ++i) {
    marks[i].position = static_cast<float>(100 - 10 * i);
    marks[i].color = kGrey;
  }
  marks[0].color = kRed;     // 100
  marks[1].color = kRed;     // 90
  marks[2].color = kOrange;  // 80
  marks[3].color = kYellow;  // 70
  return marks;
}

std::array<ScaleMark, 8> MakeDriveScale() {
  // Decades of KB/s on a scale whose top is 10 GiB/s.
  const float top = std::log10(10485760.0f);
  const struct {
    float value;
    ColorF color;
    const wchar_t* label;
  } rows[] = {
      {10000000.0f, kRed, L"10G"}, {1000000.0f, kRed, L"1G"},   {100000.0f, kRed, L"100M"},
      {10000.0f, kOrange, L"10M"}, {1000.0f, kYellow, L"1M"},  {100.0f, kGrey, L"100K"},
      {10.0f, kGrey, L"10K"},
  };
  std::array<ScaleMark, 8> marks{};
  for (int i = 0; i < 7; ++i) marks[i] = {std::log10(rows[i].value) / top * 100, rows[i].color, rows[i].label};
  marks[7] = {0, kGrey, L""};
  return marks;
}

}  // namespace

const ScaleMark* PercentScale() {
  static const std::array<ScaleMark, 11> scale = MakePercentScale();
  return scale.data();
}

const ScaleMark* DriveScale() {
  static const std::array<ScaleMark, 8> scale = MakeDriveScale();
  return scale.data();
}

float TrafficFullScale(int32_t trafficMax) {
  const float full = static_cast<float>(trafficMax / 1000);
  return full < 10 ? 10.0f : full;
}

void BuildTrafficScale(TrafficScale& scale, int32_t trafficMax) {
  const float full = TrafficFullScale(trafficMax);
  const float L = std::log10(full);
  const struct {
    float value;
    ColorF color;
    const wchar_t* label;
  } rows[] = {
      {1000000.0f, kRed, L"1G"},  {100000.0f, kRed, L"100M"}, {10000.0f, kRed, L"10M"},
      {1000.0f, kRed, L"1M"},     {100.0f, kOrange, L"100K"}, {10.0f, kYellow, L"10K"},
  };
  for (int i = 0; i < 6; ++i) {
    scale.marks[i].position = std::log10(rows[i].value) / L * 100;
    scale.marks[i].color = rows[i].color;
    scale.marks[i].label = rows[i].label;
  }
  scale.marks[6].position = 0;
  scale.marks[6].color = kGrey;
  scale.marks[6].label.clear();
  scale.fullScale = full;
}
