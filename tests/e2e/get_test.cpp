// What zelmctl get and zelmctl metrics tell of all items at once.
#include "e2e/sandbox_testing.hpp"
#include "unit/schema_testing.hpp"

using json11::Json;

namespace {

class Get : public Appliance {
protected:
    static Json get(const std::string& arguments) { return parsed(sh("zelmctl get " + arguments).out); }
};

TEST_F(Get, TellsEveryItemWithItsOwnDocument)
{
    write_file(OUTPUTS + "main", "driver=x11\ntitle=One\nenc0, ts, rtmp push key=s3cret\n");
    write_file(OUTPUTS + "hung", "driver=x11\nsim never answer=1\n");
    write_file(OUTPUTS + "push", "driver=schedule_push\nftp1 url=ftp://me:s3cret@host/\n");
    write_file(OUTPUTS + "mpeg", "driver=internet_mpeg\nenc1, ts, rtmp push key=s3cret\n");
    write_file(
        OUTPUTS + "ndi", "#multiline\ndriver=newtek_ndi\nenc0, ts, second rtmp push key=s3cret\na=1\na=2\n");
    write_file(OUTPUTS + "\x1b\"\\\n\xff", "driver=no\xfe word\n");
    write_file(CHANNELS + "channel1", "item=/run/clip\n");
    write_file("/run/clip", "");
    write_file("/run/.clip.metadir/metadata", "*\tfile type\tvideo/quicktime\n");
    write_file(INPUTS + "camera", "#!video-passthru\nurl=http://me:s3cret@host/\n");
    write_file(ROUTERS + "matrix", "driver=alsa\n");
    for (const char* item : {"main", "hung", "push"})
        bring_up("zelm_outctl", item);
    bring_up("zelm_chctl", "channel1");
    EXPECT_EQ(output_of("/usr/bin/python3 " TESTS "/e2e/answers.py"), "");
    const Json outputs = get("--timeout 1")["outputs"];
    EXPECT_EQ(outputs["hung"]["answers"], Json(false));
    EXPECT_EQ(outputs["main"]["answers"], Json(true));
    EXPECT_EQ(outputs["main"]["document"]["debug"]["lastNotes"],
        Json("opened display :0\nXv port 63, format I420"));
    EXPECT_EQ(outputs["ndi"].dump(), R"({"document": null, "driver": "newtek_ndi", "running": false, )"
                                     R"("settings": {"a": ["1", "2"], "driver": "newtek_ndi"}})");
    EXPECT_EQ(get("--secrets output/push")["outputs"]["push"]["document"]["ftp1_url"],
        Json("ftp://me:s3cret@host/"));
    EXPECT_EQ(get("channel")["channels"]["channel1"]["driver"], Json("channel"));
}

TEST_F(Get, PutsAnErrorWhereAnItemCanNotBeTold)
{
    write_file(CHANNELS + "channel1", "audio meter=-12.5,\n");
    write_file(CHANNELS + "channel2", "video aspect ratio=16:9:1\n");
    write_file(OUTPUTS + "a", "driver=x11\n");
    const std::string none = R"("inputs": {}, "outputs": {}, "routers": {}})"
                             "\n";
    expect_all({
        {"zelmctl get channel/channel1", 1,
            R"({"channels": {"channel1": {"driver": "channel", "running": false, )"
            R"("error": "no document can hold the \"audio meter\" of \"-12.5,\""}}, "outputs": {}, )"
            R"("inputs": {}, "routers": {}})"
            "\n",
            ""},
        {"zelmctl get channel router/gone | grep -c '16:9:1.*channel2\\|channel2.*16:9:1'", 0, "1\n",
            "zelmctl: router/gone: no such item\n"},
        {"zelmctl get output/a output/gone >/run/out; echo $?; grep -c '\"a\": {\"driver\": \"x11\"' /run/out",
            0, "1\n1\n", "zelmctl: output/gone: no such item\n"},
        {"rmdir /mnt/main/tv/routing; zelmctl get router", 0,
            R"({"channels": {}, "outputs": {}, "inputs": {}, "routers": {}})"
            "\n",
            ""},
    });
}

TEST_F(Get, SaysWhatAnOrdinaryUserMayNotSee)
{
    if (!has_other_users())
        GTEST_SKIP() << "no other users";
    write_file(OUTPUTS + "a", "driver=x11\n");
    write_file(OUTPUTS + "b", "driver=x11\n");
    write_file(OUTPUTS + "main", "driver=x11\n");
    output_of("chmod 600 " + OUTPUTS + "b");
    bring_up("zelm_outctl", "main");
    const std::string trouble = "zelmctl: output/b: Permission denied\n"
                                "zelmctl: output/main: you may not see who serves it\n";
    const Outcome outcome = sh(AS_NOBODY + "zelmctl get");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, trouble);
    const Json outputs = parsed(outcome.out)["outputs"];
    EXPECT_EQ(outputs["a"]["running"], Json(false));
    EXPECT_EQ(outputs["b"].dump(), R"({"driver": "", "error": "Permission denied", "running": false})");
    EXPECT_EQ(outputs["main"]["error"], Json("you may not see who serves it"));
    EXPECT_TRUE(outputs["main"]["running"].is_null());
    expect_all({
        {AS_NOBODY + "zelmctl metrics >/run/prom; echo $?; grep -c 'main\\|output.*running.* 1' /run/prom", 1,
            "2\n0\n", trouble},
    });
}

TEST_F(Get, AsksInTurnsWhereFewDescriptorsAreLeft)
{
    for (int i = 0; i < 100; ++i)
        write_file(OUTPUTS + "out" + std::to_string(i),
            i % 25 == 0 ? "driver=x11\nsim never answer=1\n" : "driver=x11\n");
    sh("zelm_outctl -c start -o all");
    EXPECT_TRUE(
        eventually([] { return sh("zelm_outctl -c list --timeout -1 | grep -c running=1").out == "100\n"; }));
    const std::string counts = "zelm_items{kind=\"output\",state=\"running\"} 96\n"
                               "zelm_items{kind=\"output\",state=\"stopped\"} 0\n"
                               "zelm_items{kind=\"output\",state=\"hung\"} 4\n";
    expect_each({"ulimit -n 64; zelmctl metrics --timeout 3 | grep '\"output\",state'",
                    "ulimit -Sn 20; zelmctl metrics --timeout 3 | grep '\"output\",state'"},
        {0, counts, ""});
}

TEST_F(Get, PutsMetricsInThePlaceOfAFileAndOfNothingElse)
{
    write_file(OUTPUTS + "a", "driver=x11\n");
    write_file("/run/prom/victim", "kept");
    output_of(
        "cd /run/prom; ln -s victim link.prom; mkfifo pipe; umask 077; zelmctl metrics >expected; chmod 755 .");
    expect_all({
        {"cd /run/prom; umask 077; for file in new.prom link.prom new.prom; do zelmctl metrics -o $file; cmp $file expected; done",
            0, "", ""},
        {"cd /run/prom; cat victim; stat -c '%A %n' *", 0,
            "kept-rw------- expected\n-rw-r--r-- link.prom\n-rw-r--r-- new.prom\nprw-r--r-- pipe\n-rw-r--r-- victim\n",
            ""},
        {"zelmctl metrics -o /run/prom/pipe", 2, "", "zelmctl: /run/prom/pipe: no regular file\n"},
        {"zelmctl metrics -o /run/gone/x", 2, "", "zelmctl: /run/gone/x: No such file or directory\n"},
        {"ls -A /run/prom", 0, "expected\nlink.prom\nnew.prom\npipe\nvictim\n", ""},
    });
    if (const Mount full("-t tmpfs -o size=4k none", "/run/prom"); full)
        expect_all({
            {"cd /run/prom; echo >f.prom; zelmctl metrics -o f.prom", 2, "",
                "zelmctl: f.prom: No space left on device\n"},
            {"cd /run/prom; ls -A; cat f.prom", 0, "f.prom\n\n", ""},
        });
}

}  // namespace
