// SPDX-License-Identifier: MIT
// Stores a saved login in a data folder, as the client keeps it (the PIN in protected storage), so that a
// client started with LUDO_DATA_DIR=DIR signs in by itself:
//   seed-login --data-dir DIR --mobile M --pin P [--keep-existing]
// --keep-existing leaves a saved login that is already there. Exit status 0 when the folder holds a saved
// login afterwards, 2 on bad arguments.
#include <cstdio>
#include <map>
#include <string>

#include "core/PreferenceManager.h"
#include "engine/storage/Storage.h"

int main(int argc, char** argv) {
  std::map<std::string, std::string> values;
  bool keepExisting = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--keep-existing") {
      keepExisting = true;
    } else if ((name == "--data-dir" || name == "--mobile" || name == "--pin") && i + 1 < argc) {
      values[name] = argv[++i];
    } else {
      values.clear();
      break;
    }
  }
  if (values.size() != 3 || values["--data-dir"].empty() || values["--mobile"].empty()) {
    std::fprintf(stderr, "usage: seed-login --data-dir DIR --mobile M --pin P [--keep-existing]\n");
    return 2;
  }

  engine::storage::Storage::Open(engine::storage::DataFolders::Under(values["--data-dir"]));
  if (keepExisting && ludo::PreferenceManager::GetLoginCred()) {
    std::printf("seed-login: a saved login is already stored under %s\n", values["--data-dir"].c_str());
  } else {
    ludo::LoginReqModel login;
    login.MobNo = values["--mobile"];
    login.Pin = values["--pin"];
    ludo::PreferenceManager::SaveLoginCred(login);
    std::printf("seed-login: saved the login of %s under %s\n", values["--mobile"].c_str(),
                values["--data-dir"].c_str());
  }
  engine::storage::Storage::Close();
  return 0;
}
