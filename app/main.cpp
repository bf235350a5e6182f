// SPDX-License-Identifier: MIT
#include "engine/base/Log.h"

int main() {
  engine::LogInfo("Pelmora Ludo starting");
  return 0;
}
