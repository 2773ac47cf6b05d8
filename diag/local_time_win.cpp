/*
 * Takes the local time in one call, so its fields belong together.
 */
#include <windows.h>

#include "diag/logger.h"

LocalTime CurrentLocalTime() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return LocalTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}
