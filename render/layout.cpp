#include "render/layout.h"

#include "config/app_config.h"

int ComputeWindowHeight(int) { return gAppConfig ? gAppConfig->WindowHeight.load() : 600; }
