// SPDX-License-Identifier: MIT
// The answer of the outside home-configuration service (Testing.h): read, then not used.
#pragma once

#include <cstdint>
#include <vector>

#include "core/models/FieldTypes.h"

namespace ludo {

// Plain records for a service's answer, nested from RootObject through Results into lists and
// single entries. Each ENGINE_RECORD line repeats the field names of its struct, so a field added
// to one has to be added to the other. The aliases give one shape several names: Item1 and Item4
// are the same type, and a change to Datum reaches both.
struct Datum {
  std::int32_t id = 0;
  Text name;
  Text image;
  Text cover_image;
  ENGINE_RECORD(id, name, image, cover_image)
};
using Datum2 = Datum;

// Separate from Datum, not derived from it, so a field added there does not appear here.
struct Datum3 {
  std::int32_t id = 0;
  Text name;
  Text image;
  Text cover_image;
  Text color;
  ENGINE_RECORD(id, name, image, cover_image, color)
};

struct Data {
  Text image;
  Text title;
  ENGINE_RECORD(image, title)
};
using Data2 = Data;
using CustomData = Data;

struct Data3 {
  std::int32_t game_id = 0;
  Text name;
  Text picture;
  std::int32_t entry = 0;
  Text cover_image;
  ENGINE_RECORD(game_id, name, picture, entry, cover_image)
};

// A list of pictures.
template <class Entry>
struct DatumList {
  Text listName;
  std::vector<Entry> data;
  ENGINE_RECORD(listName, data)
};
using Item1 = DatumList<Datum>;
using Item4 = DatumList<Datum2>;
using Item9 = DatumList<Datum3>;

// A list known by its name only.
struct Item2 {
  Text listName;
  ENGINE_RECORD(listName)
};
using Item5 = Item2;
using Item7 = Item2;
using Item10 = Item2;

struct Item3 {
  Text listName;
  Data data;
  ENGINE_RECORD(listName, data)
};
using Item8 = Item3;

// Unlike Item3, this entry carries two blocks, and its data is a Data3.
struct Item6 {
  Text listName;
  CustomData customData;
  Data3 data;
  ENGINE_RECORD(listName, customData, data)
};

struct Results {
  Item1 item1;
  Item2 item2;
  Item3 item3;
  Item4 item4;
  Item5 item5;
  Item7 item7;
  Item8 item8;
  Item9 item9;
  Item10 item10;
  Item6 item6;
  ENGINE_RECORD(item1, item2, item3, item4, item5, item7, item8, item9, item10, item6)
};

struct RootObject {
  Results results;
  ENGINE_RECORD(results)
};

}  // namespace ludo
