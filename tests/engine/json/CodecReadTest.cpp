// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/json/Codec.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/json/CodecFixtures.h"

namespace engine::json {
namespace {

using engine::testing::LogCapture;
using fixtures::FullTable;
using fixtures::Pawn;
using fixtures::Seat;
using fixtures::Table;

// Reads {"<member>": <value>} into a Table and gives the member as the writer writes it back.
Json ReadMemberBack(std::string_view member, std::string_view value) {
  // The value is pasted in as it stands, so it must itself be JSON text: 12 gives
  // {"MaxPlayer":12}, while "12" with its quotes gives {"MaxPlayer":"12"}.
  const std::string text = "{\"" + std::string(member) + "\":" + std::string(value) + "}";
  const std::optional<Table> table = Read<Table>(text);
  // ASSERT cannot be used in a function that returns a value, so a failed read is recorded here
  // and the line below falls back to a null Json.
  EXPECT_TRUE(table.has_value()) << text;
  // Going through the writer gives every member kind one comparable form. Enumerations come back
  // by name, so a Turn read from 3 is seen here as "Blue".
  return table ? ToJson(*table)[std::string(member)] : Json();
}

TEST(CodecReadTest, RoundTripGivesBackTheRecordInBothEnumForms) {
  // Every member differs from its default, so one that is lost on the way shows as a difference.
  // TableId is 2^53 + 1, which would come back as 9007199254740992 if it passed through a double.
  const Table table = FullTable();
  LogCapture log;
  EXPECT_EQ(Read<Table>(Write(table)), table);
  EXPECT_EQ(Read<Table>(Write(table, EnumForm::Number)), table);
  EXPECT_EQ(FromJson<Table>(ToJson(table)), table);
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(CodecReadTest, MembersAreFoundByExactNameThenIgnoringCase) {
  struct Case {
    std::string_view text;
    std::int32_t maxPlayer;
  };
  // An exact name wins wherever it stands: with maxPlayer 2 and MaxPlayer 3 the result is 3 in
  // both orders. Only case is ignored, so Max_Player matches nothing and the default 4 remains.
  // The MaxPlayer inside Unknown belongs to another object and is not picked up.
  const Case cases[] = {
      {R"({})", 4},
      {R"({"MaxPlayer":2})", 2},
      {R"({"maxplayer":2})", 2},
      {R"({"MAXPLAYER":2,"Unknown":{"MaxPlayer":9}})", 2},
      {R"({"maxPlayer":2,"MaxPlayer":3})", 3},
      {R"({"MaxPlayer":3,"maxPlayer":2})", 3},
      {R"({"Max_Player":2,"MaxPlayers":2,"":2})", 4},
  };
  LogCapture log;
  for (const Case& c : cases) {
    const std::optional<Table> table = Read<Table>(c.text);
    ASSERT_TRUE(table.has_value()) << c.text;
    EXPECT_EQ(table->MaxPlayer, c.maxPlayer) << c.text;
  }
  // Unknown members are skipped without a warning.
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(CodecReadTest, AbsentAndNullMembersKeepTheirDefaults) {
  LogCapture log;
  EXPECT_EQ(Read<Table>("{}"), Table{});
  // Leader is an object here, so the optional gets a Pawn, although none of its members is named:
  // Seat is the type, the member is Owner. The result is a default Pawn and not an empty optional.
  EXPECT_EQ(Read<Table>(R"({"Other":[1,2],"Leader":{"Seat":1}})")->Leader, Pawn{});
  // For members that cannot be empty, null means "not given": Code stays "LUDO" and Tags keeps its
  // "new" instead of being cleared.
  const std::optional<Table> nulls =
      Read<Table>(R"({"Name":null,"Code":null,"MaxPlayer":null,"TableId":null,"Stake":null,"Bonus":null,)"
                  R"("IsPrivate":null,"Turn":null,"State":null,"Leader":null,"Pawns":null,"Scores":null,)"
                  R"("Tags":null,"Data":null,"CreatedAt":null})");
  EXPECT_EQ(nulls, Table{});
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(CodecReadTest, NullEmptiesOptionalMembersThatHaveAValue) {
  // The optional members of Table start empty, so there a null that clears and a null that is
  // ignored look the same. These members start with a value to tell the two apart.
  struct Filled {
    Text Note = "set";
    std::optional<Pawn> Best = Pawn{1, Seat::Blue};
    Json Extra = Json::array();
    ENGINE_RECORD(Note, Best, Extra)
  };
  const std::optional<Filled> filled = Read<Filled>(R"({"Note":null,"Best":null,"Extra":null})");
  ASSERT_TRUE(filled.has_value());
  EXPECT_EQ(filled->Note, std::nullopt);
  EXPECT_EQ(filled->Best, std::nullopt);
  EXPECT_TRUE(filled->Extra.is_null());
}

TEST(CodecReadTest, TolerantConversions) {
  // Both value and readBack are JSON texts; readBack is what the writer gives for the member after
  // reading.
  struct Case {
    std::string_view member;
    std::string_view value;
    std::string_view readBack;
  };
  // Text is trimmed before conversion, and a plus sign or leading zeros are accepted. Whole
  // numbers may be written as 12.0 or 1e2. For a bool any whole number other than 0 is true. A
  // text member takes numbers and booleans, the latter as "True" and "False". An offset is
  // converted to UTC: 10:20:30+05:30 becomes 04:50:30Z. A null inside Pawns keeps its place as a
  // default Pawn, so the later items do not move up.
  const Case cases[] = {
      {"MaxPlayer", R"("12")", "12"},
      {"MaxPlayer", R"(" 12 ")", "12"},
      {"MaxPlayer", "\"\\t-3\\n\"", "-3"},
      {"MaxPlayer", R"("+7")", "7"},
      {"MaxPlayer", R"("007")", "7"},
      {"MaxPlayer", "12.0", "12"},
      {"MaxPlayer", "1e2", "100"},
      {"MaxPlayer", "-2147483648", "-2147483648"},
      {"MaxPlayer", R"("2147483647")", "2147483647"},
      {"TableId", "9223372036854775807", "9223372036854775807"},
      {"TableId", R"("-9223372036854775808")", "-9223372036854775808"},
      {"TableId", "4e18", "4000000000000000000"},
      {"Stake", R"("12.5")", "12.5"},
      {"Stake", R"("1e3")", "1000.0"},
      {"Stake", R"("-0.5")", "-0.5"},
      {"Stake", R"(" .5 ")", "0.5"},
      {"Stake", R"("+2")", "2.0"},
      {"Stake", "7", "7.0"},
      {"Stake", "18446744073709551615", "1.8446744073709552e+19"},
      {"Bonus", "0.1", "0.1"},
      {"Bonus", R"("0.1")", "0.1"},
      {"Bonus", R"("3.4028235e38")", "3.4028235e+38"},
      {"Bonus", "-3.4028235e38", "-3.4028235e+38"},
      {"Bonus", "3", "3.0"},
      {"IsPrivate", R"("True")", "true"},
      {"IsPrivate", R"("TRUE")", "true"},
      {"IsPrivate", R"(" false ")", "false"},
      {"IsPrivate", "1", "true"},
      {"IsPrivate", "-5", "true"},
      {"IsPrivate", "0", "false"},
      {"Name", "42", R"("42")"},
      {"Name", "-7", R"("-7")"},
      {"Name", "18446744073709551615", R"("18446744073709551615")"},
      {"Name", "12.5", R"("12.5")"},
      {"Name", "0.1", R"("0.1")"},
      {"Name", "1e21", R"("1e+21")"},
      {"Name", "true", R"("True")"},
      {"Name", "false", R"("False")"},
      {"Code", "5", R"("5")"},
      {"Turn", R"("Blue")", R"("Blue")"},
      {"Turn", R"("blue")", R"("Blue")"},
      {"Turn", R"(" YELLOW ")", R"("Yellow")"},
      {"Turn", "3", R"("Blue")"},
      {"Turn", R"("2")", R"("Yellow")"},
      {"Turn", "0.0", R"("Red")"},
      {"State", "20", R"("Playing")"},
      {"State", R"("finished")", R"("Finished")"},
      {"CreatedAt", R"("2024-02-29 10:20:30")", R"("2024-02-29T10:20:30")"},
      {"CreatedAt", R"("2024-02-29T10:20:30+05:30")", R"("2024-02-29T04:50:30Z")"},
      {"Leader", R"({"position":"5","OWNER":1})", R"({"Position":5,"Owner":"Green"})"},
      {"Pawns", R"([{},null,{"Owner":"blue"}])",
       R"([{"Position":-1,"Owner":"Red"},{"Position":-1,"Owner":"Red"},{"Position":-1,"Owner":"Blue"}])"},
      {"Scores", R"([1,"2",3.0])", "[1,2,3]"},
      {"Tags", "[]", "[]"},
      {"Tags", R"([1,true,"x"])", R"(["1","True","x"])"},
      {"Data", R"({"b":[1,{"a":null}],"a":"x"})", R"({"b":[1,{"a":null}],"a":"x"})"},
      {"Data", R"("text")", R"("text")"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so that a stray message is blamed on the row that caused it.
    LogCapture log;
    EXPECT_EQ(ReadMemberBack(c.member, c.value), Json::parse(c.readBack)) << c.member << ": " << c.value;
    EXPECT_TRUE(log.Lines().empty()) << c.member << ": " << c.value << "\n" << log.All();
  }
}

// Each refused value leaves the member's default and logs one warning with the member path and the kind
// found, never the value itself.
TEST(CodecReadTest, RefusedConversionsKeepTheDefaultAndWarnWithoutTheValue) {
  // The found column is the JSON kind that the warning names. It is also given when the kind would
  // do but the value does not, as with 12.5 for an integer.
  struct Case {
    std::string_view member;
    std::string_view value;
    std::string_view found;
  };
  // Many rows sit just past a limit: 2147483648 is one more than the largest 32-bit integer,
  // 9223372036854775808 one more than the largest 64-bit one, and 3.4028236e38 is just above the
  // largest float. Others mark where text is stricter than a number: 1e2 is accepted for MaxPlayer
  // but "1e3" is not, and 1 is true for IsPrivate while "1" is refused.
  const Case cases[] = {
      {"MaxPlayer", R"("12.5")", "string"},
      {"MaxPlayer", R"("1e3")", "string"},
      {"MaxPlayer", R"("2147483648")", "string"},
      {"MaxPlayer", "2147483648", "number"},
      {"MaxPlayer", "-2147483649", "number"},
      {"MaxPlayer", "12.5", "number"},
      {"MaxPlayer", R"("")", "string"},
      {"MaxPlayer", R"("12abc")", "string"},
      {"MaxPlayer", R"("0x10")", "string"},
      {"MaxPlayer", R"("+-3")", "string"},
      {"MaxPlayer", "true", "boolean"},
      {"MaxPlayer", R"({"PIN":"4711"})", "object"},
      {"MaxPlayer", "[8]", "array"},
      {"TableId", "9223372036854775808", "number"},
      {"TableId", "-9300000000000000000", "number"},
      {"TableId", "1e19", "number"},
      {"TableId", R"("9223372036854775808")", "string"},
      {"TableId", "123456789012345678901234567890", "number"},
      {"Stake", R"("abc")", "string"},
      {"Stake", R"("1,5")", "string"},
      {"Stake", R"("0x1p3")", "string"},
      {"Stake", R"("nan")", "string"},
      {"Stake", R"("inf")", "string"},
      {"Stake", R"("1e400")", "string"},
      {"Stake", "true", "boolean"},
      {"Stake", "[]", "array"},
      {"Bonus", "1e39", "number"},
      {"Bonus", "3.4028236e38", "number"},
      {"Bonus", R"("3.4028236e38")", "string"},
      {"Bonus", R"("1e39")", "string"},
      {"Bonus", R"("NaN")", "string"},
      {"IsPrivate", R"("yes")", "string"},
      {"IsPrivate", R"("1")", "string"},
      {"IsPrivate", R"("truex")", "string"},
      {"IsPrivate", "1.5", "number"},
      {"IsPrivate", "{}", "object"},
      {"Name", R"({"Sid":"c0ffee"})", "object"},
      {"Name", R"(["8642"])", "array"},
      {"Code", "[]", "array"},
      {"Turn", R"("Purple")", "string"},
      {"Turn", R"("")", "string"},
      {"Turn", "7", "number"},
      {"Turn", R"("7")", "string"},
      {"Turn", "1.5", "number"},
      {"Turn", "true", "boolean"},
      {"State", "1", "number"},
      {"CreatedAt", R"("2024-02-30T00:00:00")", "string"},
      {"CreatedAt", R"("29/02/2024")", "string"},
      {"CreatedAt", "20240229", "number"},
      {"Leader", "[]", "array"},
      {"Leader", R"("pawn")", "string"},
      {"Pawns", "5", "number"},
      {"Pawns", "{}", "object"},
      {"Scores", R"("1,2")", "string"},
      {"Scores", "{}", "object"},
      {"Tags", R"("solo")", "string"},
  };
  // Written by the same writer that ReadMemberBack uses, so both sides of the comparison have the
  // same form.
  const Json defaults = ToJson(Table{});
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(ReadMemberBack(c.member, c.value), defaults[std::string(c.member)])
        << c.member << ": " << c.value;
    // Must stop here on any other count, since the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u) << c.member << ": " << c.value << "\n" << log.All();
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // The colon closes the path, so a longer path that merely starts with this member does not
    // pass.
    EXPECT_NE(line.find("$." + std::string(c.member) + ":"), std::string::npos) << line;
    EXPECT_NE(line.find("found " + std::string(c.found)), std::string::npos) << line;
    // Strips the quotes so that the bare content is searched for: "12.5" becomes 12.5. An empty
    // string, just two quotes, is left as it is, because find on an empty text succeeds at
    // position 0 and the check below would then fail for every message.
    const std::string_view value =
        c.value.size() > 2 && c.value.front() == '"' ? c.value.substr(1, c.value.size() - 2) : c.value;
    EXPECT_EQ(line.find(value), std::string::npos) << line;
  }
}

TEST(CodecReadTest, WarningsNameThePathInsideListsAndNestedRecords) {
  LogCapture log;
  const std::optional<Table> table =
      Read<Table>(R"({"Scores":[1,"x",3],"Pawns":[{},{"Position":"far"}],"Leader":{"owner":"Purple"}})");
  ASSERT_TRUE(table.has_value());
  // A refused item leaves a zero in its place and the others keep their positions, so index 1 in
  // the warning fits both the input and the result.
  EXPECT_EQ(table->Scores, (std::vector<std::int32_t>{1, 0, 3}));
  EXPECT_EQ(table->Pawns, (std::vector<Pawn>{{}, {}}));
  EXPECT_EQ(table->Leader, Pawn{});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$.Scores[1]: expected a 32-bit integer, found string"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$.Pawns[1].Position:"));
  // The input says owner; the path uses the name from the record.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$.Leader.Owner:"));
  // Exactly one warning for each bad value, with none added for the list or record around it.
  EXPECT_EQ(log.Lines().size(), 3u) << log.All();
}

TEST(CodecReadTest, WholeValueOfTheWrongKind) {
  LogCapture log;
  // Read reports a wrong kind at the top as no value at all, whereas FromJson below returns a
  // default Table or an empty list. Both log the same warning, with the bare root $ as path.
  EXPECT_EQ(Read<Table>("[1,2]"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$: expected an object, found array"));
  EXPECT_EQ(FromJson<Table>(Json(42)), Table{});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$: expected an object, found number"));
  EXPECT_EQ(FromJson<std::vector<Pawn>>(Json::object()), std::vector<Pawn>{});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$: expected an array, found object"));
}

// Builds depth openings, the inner text and as many closings: Nested(2, "[", "]") gives [[]]. The
// inner text is needed for objects, where a key without a value would not be JSON.
std::string Nested(int depth, std::string_view open, std::string_view close, std::string_view inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) {
    text += open;
  }
  text += inner;
  for (int i = 0; i < depth; ++i) {
    text += close;
  }
  return text;
}

TEST(CodecReadTest, HostileTextGivesNothingAndNeverCrashes) {
  struct Case {
    std::string name;
    std::string text;
    std::string_view error;  // empty: nothing logged
  };
  // Empty text, blanks and a bare null mean "nothing there" and are not logged. The NUL row passes
  // its length of 13, as the string would otherwise end at the NUL. The 100000 levels are there
  // because a reader that recursed once per level could run out of stack. The unclosed row is too
  // deep as well, yet is reported as not JSON.
  const Case cases[] = {
      {"empty", "", ""},
      {"blanks", " \n\t ", ""},
      {"null", "null", ""},
      {"truncated", R"({"Name":"secret)", "not JSON (at byte"},
      {"truncated object", R"({"Name":)", "not JSON"},
      {"trailing text", R"({} {})", "not JSON"},
      {"single quotes", R"({'Name':'x'})", "not JSON"},
      {"comment", R"({/* c */})", "not JSON"},
      {"invalid UTF-8", "{\"Name\":\"a\xFF\xFEz\"}", "not JSON"},
      {"overlong UTF-8", "{\"Name\":\"\xC0\xAF\"}", "not JSON"},
      {"lone surrogate", R"({"Name":"\ud800"})", "not JSON"},
      {"control character", "{\"Name\":\"a\x01\"}", "not JSON"},
      {"inner NUL", std::string("{\"Name\":\"a\"\0}", 13), "not JSON"},
      {"bare word", "secret", "not JSON"},
      {"number beyond double", R"({"Stake":-1e400})", "a number beyond the range of double"},
      {"deep arrays", Nested(100000, "[", "]"), "deeper than 64 levels"},
      {"deep objects", Nested(100000, R"({"Data":)", "}", "0"), "deeper than 64 levels"},
      {"deep unclosed", std::string(100000, '['), "not JSON"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // A null for the whole document gives no value, unlike a null member, which keeps its default.
    EXPECT_EQ(Read<Table>(c.text), std::nullopt) << c.name;
    if (c.error.empty()) {
      EXPECT_TRUE(log.Lines().empty()) << c.name << "\n" << log.All();
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name << "\n" << log.All();
      // Two of the rows contain the word secret; an error may give the byte position but must not
      // quote the input.
      EXPECT_EQ(log.All().find("secret"), std::string::npos) << c.name;
    }
  }
}

TEST(CodecReadTest, NestingUpToTheLimitIsRead) {
  LogCapture log;
  // The limit is inclusive: 64 levels are read, 65 are refused.
  EXPECT_EQ(Read<Json>(Nested(64, "[", "]")), Json::parse(Nested(64, "[", "]")));
  EXPECT_EQ(Read<Json>(Nested(65, "[", "]")), std::nullopt);
  // One line for both reads together, so the document at the limit logged nothing.
  EXPECT_EQ(log.Lines().size(), 1u) << log.All();
}

// Only depth is limited; a flat list of 100000 items must arrive complete.
TEST(CodecReadTest, LargeDocumentsAreReadWhole) {
  std::string text = R"({"Tags":[)";
  for (int i = 0; i < 100000; ++i) {
    // The comma goes before every item but the first, as JSON allows none after the last.
    text += i == 0 ? "\"t\"" : ",\"t\"";
  }
  text += "]}";
  const std::optional<Table> table = Read<Table>(text);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->Tags.size(), 100000u);
}

TEST(CodecReadTest, TextKeyedMapsAreObjects) {
  using Map = std::map<std::string, std::int32_t>;
  // std::map is ordered by key, so a is written first although b was given first.
  EXPECT_EQ(Write(Map{{"b", 2}, {"a", 1}}), R"({"a":1,"b":2})");
  EXPECT_EQ(Read<Map>(R"({"x":1,"y":"2"})"), (Map{{"x", 1}, {"y", 2}}));

  LogCapture log;
  // One bad value stays zero under its key; a map sent as an array is refused.
  EXPECT_EQ(Read<Map>(R"({"x":1,"y":[3]})"), (Map{{"x", 1}, {"y", 0}}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$.y"));
  // An array gives no value, which a caller can tell from a map that is merely empty.
  EXPECT_FALSE(Read<Map>("[1]"));
}

}  // namespace
}  // namespace engine::json
