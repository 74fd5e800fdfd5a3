#include "schema/consume/consume_schedule_push.hpp"
#include "schema/emit/emit_schedule_push.hpp"

#include "unit/flat_schema_testing.hpp"

namespace {

const FlatKeys SCHEDULE_PUSH = {{"autostart"}, {"driver", DRIVER, "schedule_push"}, {"item"}, {"active"},
    {"post url"}, {"post interval"}, {"post status"}, {"ftp1 url"}, {"ftp1 interval"},
    {"ftp1 format", TEXT, "xml"}, {"ftp1 status"}, {"ftp2 url"}, {"ftp2 interval"},
    {"ftp2 format", TEXT, "xml"}, {"ftp2 status"}};

TEST(SchedulePush, EveryKeyGoesBothWays)
{
    EXPECT_EQ(SCHEDULE_PUSH.size(), 15U);
    expect_emitted<EmitSchedulePush>(SCHEDULE_PUSH);
    expect_consumed<ConsumeSchedulePush>(SCHEDULE_PUSH);
}

TEST(SchedulePush, CredentialsInUrlsPassUnchanged)
{
    const std::string url = "ftp://user:p%40ss@host/path/list.xml";
    EXPECT_EQ(emitted<EmitSchedulePush>({{"ftp1 url", url}})["ftp1_url"], json11::Json(url));
    EXPECT_EQ(consumed<ConsumeSchedulePush>(R"({"ftp2_url": ")" + url + "\"}"), (Pairs{{"ftp2 url", url}}));
}

}  // namespace
