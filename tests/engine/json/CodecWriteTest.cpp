// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/Codec.h"
#include "tests/engine/json/CodecFixtures.h"

namespace engine::json {
namespace {

using fixtures::FullTable;
using fixtures::Pawn;
using fixtures::Seat;
using fixtures::Stage;
using fixtures::Table;

// Pins the exact text that the writer produces, so member order, enumeration form and number
// format all count as part of the result. The fixture records run through Write in both
// enumeration forms, and plain doubles and floats follow, with the finite ones read back to show
// that no precision is lost. The last tests cover values JSON cannot hold as they are, and a
// record whose member list is wrong.
TEST(CodecWriteTest, DefaultRecordListsEveryMemberInRecordOrder) {
  EXPECT_EQ(
      Write(Table{}),
      R"({"Name":null,"Code":"LUDO","MaxPlayer":4,"TableId":0,"Stake":10.5,"Bonus":0.25,"IsPrivate":false,)"
      R"("Turn":"Green","State":"Waiting","Leader":null,"Pawns":[],"Scores":null,"Tags":["new"],"Data":null,)"
      R"("CreatedAt":"0001-01-01T00:00:00"})");
}

TEST(CodecWriteTest, EnumerationsByNameOrByNumberDownToNestedRecords) {
  const Table table = FullTable();
  EXPECT_EQ(Write(table),
            R"({"Name":"Evening \"Classic\" ₹","Code":"","MaxPlayer":-2,"TableId":9007199254740993,)"
            R"("Stake":1234567.89,"Bonus":0.1,"IsPrivate":true,"Turn":"Blue","State":"Finished",)"
            R"("Leader":{"Position":57,"Owner":"Yellow"},"Pawns":[{"Position":0,"Owner":"Red"},)"
            R"({"Position":12,"Owner":"Blue"}],"Scores":[3,-1],"Tags":[],"Data":{"z":1,"a":[true,null,"x"]},)"
            R"("CreatedAt":"2026-12-26T03:20:07.5Z"})");
  // The form reaches nested records too: Owner becomes 2 inside Leader. The number is the value of
  // the enumerator, not its position, so State is 30. Data keeps z before a in both forms, as its
  // keys are not sorted.
  EXPECT_EQ(Write(table, EnumForm::Number),
            R"({"Name":"Evening \"Classic\" ₹","Code":"","MaxPlayer":-2,"TableId":9007199254740993,)"
            R"("Stake":1234567.89,"Bonus":0.1,"IsPrivate":true,"Turn":3,"State":30,)"
            R"("Leader":{"Position":57,"Owner":2},"Pawns":[{"Position":0,"Owner":0},)"
            R"({"Position":12,"Owner":3}],"Scores":[3,-1],"Tags":[],"Data":{"z":1,"a":[true,null,"x"]},)"
            R"("CreatedAt":"2026-12-26T03:20:07.5Z"})");
}

TEST(CodecWriteTest, ValueThatNamesNoMemberIsWrittenAsItsNumber) {
  // No Seat has the value 9, so there is no name to write and both forms give the same number.
  const Pawn pawn{1, static_cast<Seat>(9)};
  EXPECT_EQ(Write(pawn), R"({"Position":1,"Owner":9})");
  EXPECT_EQ(Write(pawn, EnumForm::Number), R"({"Position":1,"Owner":9})");
  EXPECT_EQ(Write(static_cast<Stage>(-4)), "-4");
}

TEST(CodecWriteTest, DoublesInTheShortestFormThatReadsBack) {
  struct Case {
    double value;
    std::string_view text;
  };
  // 0.1 + 0.2 needs all 17 digits to read back as the same double. 9007199254740993 is 2^53 + 1,
  // which no double can hold, so the literal is already the even number below. Whole values keep a
  // ".0" until the exponent form takes over, here at 1e15. JSON has no NaN or infinity, hence
  // null.
  const Case cases[] = {
      {0.1, "0.1"},
      {5.0, "5.0"},
      {1234567.89, "1234567.89"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.5, "-0.5"},
      {100.0, "100.0"},
      {-0.0, "-0.0"},
      {1e21, "1e+21"},
      {1.5e-7, "1.5e-07"},
      {9007199254740993.0, "9.007199254740992e+15"},
      {1e15, "1e+15"},
      {123456789012345.6, "123456789012345.6"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(c.value), c.text) << c.text;
    // The others were written as null, which holds no number to compare with.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(Read<double>(c.text), c.value) << c.text;
    }
  }
}

TEST(CodecWriteTest, FloatsInTheirShortestFloatForm) {
  struct Case {
    float value;
    std::string_view text;
  };
  // The digits are the fewest that identify the float, not the double it would widen to: 0.1f is
  // "0.1", not 0.10000000149011612. 16777217 is 2^24 + 1 and is rounded to 16777216 before the
  // writer sees it.
  const Case cases[] = {
      {0.1f, "0.1"},
      {0.25f, "0.25"},
      {5.0f, "5.0"},
      {1234.56f, "1234.56"},
      {0.1f + 0.2f, "0.3"},
      {16777217.0f, "16777216.0"},
      {-1e-10f, "-1e-10"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {-std::numeric_limits<float>::max(), "-3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::nanf(""), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(c.value), c.text) << c.text;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(Read<float>(c.text), c.value) << c.text;
    }
  }
}

TEST(CodecWriteTest, EmptyOptionalsAreNullAndInvalidUtf8IsReplaced) {
  EXPECT_EQ(ToJson(Text{}), Json(nullptr));
  EXPECT_EQ(ToJson(std::optional<Pawn>{}), Json(nullptr));
  // An optional that holds an empty list is not itself empty, so it gives [] and not null.
  EXPECT_EQ(ToJson(std::optional<std::vector<Pawn>>{std::vector<Pawn>{}}), Json::array());
  EXPECT_EQ(Write(std::vector<std::optional<Seat>>{Seat::Blue, std::nullopt}), R"(["Blue",null])");
  // The byte FF is replaced by U+FFFD, whose UTF-8 bytes are EF BF BD. The literals are split
  // because a hex escape would otherwise take the b as another digit.
  EXPECT_EQ(Write(std::string("a\xFF"
                              "b")),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

struct Twice {
  std::int32_t Seat = 0;
  ENGINE_RECORD(Seat, Seat)
};

TEST(CodecWriteDeathTest, NameListedTwiceStopsTheProgram) {
  // The statement runs in a child process, so its abort does not end the test run; the text is
  // looked for in what the child writes to stderr.
  EXPECT_DEATH(Write(Twice{}), "ENGINE_VERIFY");
}

}  // namespace
}  // namespace engine::json
