// The appliance as one file: what zelmctl plan says, what apply does, and what neither takes.
#include "e2e/sandbox_testing.hpp"

using namespace std::string_literals;

namespace {

const std::string FILE_NAME = "/run/appliance.json";

class Apply : public Appliance {
protected:
    static void expect_plan(
        const std::string& json, const std::string& steps, const std::string& switches = "")
    {
        write_file(FILE_NAME, json);
        EXPECT_EQ(sh("zelmctl plan " + switches + " " + FILE_NAME).out, steps) << json;
    }

    // The plan, which apply then does, and behind which there is none.
    static void expect_applied(
        const std::string& json, const std::string& steps, const std::string& switches = "")
    {
        expect_plan(json, steps, switches);
        expect_all({
            {"zelmctl apply " + switches + " " + FILE_NAME, 0, steps, ""},
            {"zelmctl plan " + switches + " " + FILE_NAME, 0, "", ""},
        });
    }

    static std::string tree()
    {
        return sh("cd /mnt/main && find . ! -type s -print -type f -exec cat {} +").out;
    }
};

TEST_F(Apply, RefusesAFileThatCannotBeAndChangesNothing)
{
    const auto of_output = [](const std::string& item) { return R"({"outputs": {"a": )" + item + "}}"; };
    const auto of_settings = [&](const std::string& settings) {
        return of_output(R"({"settings": )" + settings + "}");
    };
    const std::string texts = "a text can't hold a ";
    write_file(FILE_A, "driver=x11\n");
    const struct {
        std::string json;
        std::string findings;  // each behind "-"
    } ROWS[] = {
        {"{\"outputs\":\n {}", "-:2:4: no JSON: unexpected end of input\n"},
        {std::string(10'000, '['), "-:1:202: no JSON: exceeded maximum nesting depth\n"},
        {"[]", "-: no object\n"},
        {R"({"outputs": [], "output": {}})",
            "-: output: unknown member; did you mean \"outputs\"?\n-: outputs: no object\n"},
        {R"({"outputs": {"a": {}, "\u0061": {"x": 1, "x": 1}}, "inputs": {}})",
            "-: outputs.a.x: stands there twice\n-: outputs.a: stands there twice\n-: outputs.a.x: unknown member\n"},
        {R"({"outputs": {"all": {}, "a/b": {}, ".a": {}, "a~": {}, "": {}}, "channels": {"one": {}}})",
            "-: channels.one: no channel can be called so\n-: outputs.\"\": no output can be called so\n"
            "-: outputs..a: no output can be called so\n-: outputs.a/b: no output can be called so\n"
            "-: outputs.all: no output can be called so\n-: outputs.a~: no output can be called so\n"},
        {of_output(R"({"stat": "running", "supervised": 1, "state": "up", "settings": 7, "driver": 7})"),
            "-: outputs.a.stat: unknown member; did you mean \"state\"?\n-: outputs.a.settings: no object\n"
            "-: outputs.a.state: wants \"running\" or \"stopped\"\n-: outputs.a.supervised: wants true or false\n"
            "-: outputs.a.driver: no text\n"},
        {of_settings(
             R"({"": "", "#a": "", "+a": "", "a=b": "", "b\n": "", "c": "x\ny", "d": "x\r", "e": 7, "f": [],
            "g": ["", "x"], "h": ["x", 7]})"),
            "-: outputs.a.settings.\"\": an empty key sets nothing\n"
            "-: outputs.a.settings.#a: a key can't begin with \"#\"\n"
            "-: outputs.a.settings.+a: a key can't begin with \"+\"\n"
            "-: outputs.a.settings.a=b: a key can't hold a \"=\"\n"
            "-: outputs.a.settings.b\\n: a key can't hold an end of line\n"
            "-: outputs.a.settings.c: " +
                texts +
                "line feed; an array of texts is a value of several lines\n"
                "-: outputs.a.settings.d: " +
                texts +
                "carriage return\n"
                "-: outputs.a.settings.e: wants a text, an array of texts or null\n"
                "-: outputs.a.settings.f: wants a text, an array of texts or null\n"
                "-: outputs.a.settings.g: a value of several lines can't begin with an empty one\n"
                "-: outputs.a.settings.h: wants an array of texts alone\n"},
        {of_settings("{\"k\": \"" + std::string(1021, 'x') + "\"}"),
            "-: outputs.a.settings.k: a line can't have more than 1022 bytes, key and \"=\" among them\n"},
        {of_output(R"({"driver": "x12"})"),
            "-: outputs.a.driver: no output has the driver \"x12\"; did you mean \"x11\"?\n"},
        {of_settings(R"({"driver": "video_passthru"})"),
            "-: outputs.a: no output has the driver \"video_passthru\"\n"},
        {of_output(R"({"driver": "x11", "settings": {"driver": "alsa"}, "document": {"driver": "oss"}})"),
            "-: outputs.a.settings.driver: is another word than \"driver\", \"x11\"\n"
            "-: outputs.a.document.driver: \"oss\" would be ignored: no document sets this\n"},
        {of_output(R"({"driver": "newtek_ndi", "document": {}})"),
            "-: outputs.a.document: the driver \"newtek_ndi\" has no document\n"},
        {of_output(R"({"document": {"x11": {"title": "One"}}})"),
            "-: outputs.a.document: whose is it? \"driver\" is missing\n"},
        {of_output(R"({"driver": "x11", "settings": {"title": "Two"},
            "document": {"x11": {"titel": "One", "title": "One", "keepAbove": "yes"}}})"),
            "-: outputs.a.document.x11.titel: would be ignored; did you mean \"x11.title\"?\n"
            "-: outputs.a.document.x11.keepAbove: \"yes\" would be stored as \"0\"\n"
            "-: outputs.a.settings.title: the document sets it, too\n"},
        {R"({"inputs": {"i": {"type": "video", "driver": "x11"}, "j": {"type": "trigger-rs232", "driver": "video_passthru"}}})",
            "-: inputs.i.type: unknown type of input \"video\"\n"
            "-: inputs.i.driver: no input has the driver \"x11\"\n"
            "-: inputs.j.driver: an input of that type has the driver \"trigger_rs232\"\n"},
    };
    const std::string before = tree();
    for (const auto& row : ROWS) {
        write_file(FILE_NAME, row.json);
        for (const std::string subcommand : {"plan", "apply", "apply --json --exact --prune"})
            expect_all({{"zelmctl " + subcommand + " - <" + FILE_NAME, 2, "", row.findings}});
        expect_all({{"zelmctl check appliance - <" + FILE_NAME, 1, row.findings, ""}});
    }
    expect_all({
        {"truncate -s 67108865 /run/large; zelmctl plan /run/large", 2, "",
            "zelmctl: /run/large: File too large\n"},
        {"zelmctl apply /run", 2, "", "zelmctl: /run: Is a directory\n"},
        {"zelmctl apply", 2, "", "zelmctl: apply: an argument is missing; see zelmctl apply --help\n"},
        {"zelmctl plan a b", 2, "", "zelmctl: unknown word b behind the file\n"},
    });
    EXPECT_EQ(tree(), before);
}

TEST_F(Apply, RefusesWhatTheApplianceCannotBecome)
{
    write_file(INPUTS + "i", "#!video-passthru\n");
    write_file(OUTPUTS + "a", "driver=x11\nautorestart=1\n");
    sh("mkdir " + OUTPUTS + "d");
    const std::string before = tree();
    const auto refused = [](const std::string& json, const std::string& err) {
        write_file(FILE_NAME, json);
        expect_each({"zelmctl plan " + FILE_NAME, "zelmctl apply " + FILE_NAME}, {2, "", err});
    };
    refused(R"({"inputs": {"i": {"type": "trigger-rs232"}, "j": {"settings": {}}}})",
        FILE_NAME + ": inputs.i.type: the input is of the type \"video-passthru\", which nothing changes\n" +
            FILE_NAME + ": inputs.j.type: is missing, and there is no such input yet\n");
    refused(R"({"inputs": {"i": {"driver": "trigger_rs232"}}})",
        FILE_NAME +
            ": inputs.i.driver: the input is of the type \"video-passthru\", whose driver is another\n");
    refused(R"({"outputs": {"a": {"supervised": false}, "b": {}}})",
        FILE_NAME + ": outputs.a.supervised: false, and the item's \"autorestart\" has it supervised\n");
    refused(R"({"outputs": {"d": {}}})", "zelmctl: output/d: Is a directory\n");
    EXPECT_EQ(tree(), before);
    if (has_other_users())
        expect_all({{"echo '{\"outputs\": {\"b\": {}, \"a\": {\"settings\": {\"title\": \"x\"}}}}' | " +
                         AS_NOBODY + "zelmctl apply -",
            2, "",
            "zelmctl: output/a: may not be changed, Permission denied\n"
            "zelmctl: output/b: may not be changed, Permission denied\n"}});
    EXPECT_EQ(tree(), before);
}

TEST_F(Apply, MakesTheApplianceWhatTheFileSays)
{
    write_file(FILE_A, "# kept\ntitle=One\nipc=7\ndriver=x11\nurl=\n");
    write_file(OUTPUTS + "gone", "driver=oss\n");
    expect_applied(R"({
        "inputs": {"i": {"type": "video-passthru", "settings": {"url": "rtmp://me:mine@host/", "interface": "sdi"}}},
        "channels": {"channel1": {"settings": {"channel name": ["News", "", "and more"]}}},
        "outputs": {"a": {"driver": "x11", "settings": {"ipc": null, "y": ""}, "document": {"x11": {"title": "Two"}}}}})",
        "input/i: create as video-passthru\ninput/i: interface nothing -> \"sdi\"\n"
        "input/i: url nothing -> (secret)\n"
        "channel/channel1: create\nchannel/channel1: channel name nothing -> \"News\\n\\nand more\"\n"
        "output/a: ipc \"7\" -> nothing\noutput/a: title \"One\" -> \"Two\"\noutput/a: y nothing -> \"\"\n",
        "2>/dev/null");
    EXPECT_EQ(
        read_file(INPUTS + "i"), "#!video-passthru\n#multiline\ninterface=sdi\nurl=rtmp://me:mine@host/\n");
    EXPECT_TRUE(exists(INPUTS + ".i.metadir/metadata"));
    EXPECT_EQ(read_file(CHANNELS + "channel1"),
        "#multiline\nchannel name=News\nchannel name=\nchannel name=and more\n");
    EXPECT_EQ(read_file(FILE_A), "# kept\n#multiline\ndriver=x11\nurl=\ntitle=Two\ny=\n");
    expect_applied(R"({"outputs": {"a": {"document": {"x11": {"title": "Two"}}, "driver": "x11"}}})",
        "output/a: url (secret) -> nothing\noutput/a: y \"\" -> nothing\noutput/gone: delete\n",
        "--exact --prune");
    write_file(FILE_NAME,
        R"({"outputs": {"a": {"settings": {"title": null, "z": ["1", "2"]}}, "b": {}}, "inputs": {}})");
    expect_all({
        {"zelmctl plan --json --prune " + FILE_NAME, 1,
            R"({"changed": true, "steps": [{"do": "remove", "from": "Two", "item": "output/a", "key": "title"}, )"
            R"({"do": "set", "item": "output/a", "key": "z", "to": ["1", "2"]}, )"
            R"({"do": "create", "item": "output/b"}, {"do": "delete", "item": "input/i"}]})"
            "\n",
            ""},
        {"zelmctl apply --json --prune " + FILE_NAME, 0,
            R"({"changed": true, "steps": [{"do": "remove", "done": true, "from": "Two", "item": "output/a", "key": "title"}, )"
            R"({"do": "set", "done": true, "item": "output/a", "key": "z", "to": ["1", "2"]}, )"
            R"({"do": "create", "done": true, "item": "output/b"}, {"do": "delete", "done": true, "item": "input/i"}]})"
            "\n",
            ""},
        {"zelmctl plan --json " + FILE_NAME, 0, "{\"changed\": false, \"steps\": []}\n", ""},
    });
    EXPECT_FALSE(exists(INPUTS + ".i.metadir"));
}

TEST_F(Apply, SaysOfAKeyThatNoDocumentTellsOfThatItIsStoredAllTheSame)
{
    write_file(FILE_NAME, R"({"outputs": {"a": {"driver": "x11", "settings": {"titel": "One"}}}})");
    const std::string told =
        FILE_NAME +
        ": outputs.a.settings.titel: stored, though no document tells of it; did you mean \"title\"?\n";
    expect_all({
        {"zelmctl check appliance " + FILE_NAME, 0, "", told},
        {"zelmctl apply " + FILE_NAME, 0,
            "output/a: create\noutput/a: driver nothing -> \"x11\"\noutput/a: titel nothing -> \"One\"\n",
            told},
    });
}

// What the driver reports shows what it was told.
TEST_F(Apply, RestartsOnlyWhatCannotBeTold)
{
    const auto file = [](const std::string& size, const std::string& driver, const std::string& more = "") {
        return R"({"outputs": {"a": {"driver": ")" + driver + R"(", "settings": {"sim big reply bytes": )" +
               size + "}" + more + "}}}";
    };
    const std::string running = R"(, "state": "running")";
    const auto step = [](const std::string& from, const std::string& to) {
        return "output/a: sim big reply bytes " + from + " -> " + to + "\n";
    };
    expect_applied(file("\"1\"", "newtek_ndi", running),
        "output/a: create\noutput/a: driver nothing -> \"newtek_ndi\"\n" + step("nothing", "\"1\"") +
            "output/a: start\n");
    output_of("zelmctl wait answering output/a");
    pid_t pid = pid_of("zelm_outctl", "a");
    expect_applied(file("\"2\"", "newtek_ndi"), step("\"1\"", "\"2\""));
    EXPECT_EQ(pid_of("zelm_outctl", "a"), pid);
    EXPECT_EQ(output_of("zelm_outctl -c list -o a | grep -o 'big=.*'"), "big=xx\n");
    const std::string lines = "\"sim big reply bytes\" has several lines";
    const struct {
        std::string json, set, why;
        int supervisors;
    } ROWS[] = {
        {file("[\"2\", \"3\"]", "newtek_ndi"), step("\"2\"", "\"2\\n3\""), lines, 0},
        {file("\"2\"", "newtek_ndi"), step("\"2\\n3\"", "\"2\""), lines, 0},
        {file("\"2\"", "newtek_ndi", running + R"(, "supervised": true)"), "", "it is to be supervised", 1},
        {file("\"2\"", "x11"), "output/a: driver \"newtek_ndi\" -> \"x11\"\n", "its driver changes", 1},
        {file("\"2\"", "x11", R"(, "supervised": false)"), "", "it is not to be supervised", 0},
    };
    for (const auto& row : ROWS) {
        expect_applied(row.json, row.set + "output/a: restart, " + row.why + "\n", "2>/dev/null");
        EXPECT_NE(std::exchange(pid, pid_of("zelm_outctl", "a")), pid) << row.json;
        EXPECT_EQ(
            sh("pgrep -fc '^/usr/bin/daemon .*tavorn.output.a '").out, std::to_string(row.supervisors) + "\n")
            << row.json;
    }
    expect_applied(file("\"1\"", "x11", R"(, "state": "stopped")"),
        "output/a: stop\n" + step("\"2\"", "\"1\""), "2>/dev/null");
}

TEST_F(Apply, BringsUpFirstWhatFeedsOthersAndTakesItDownLast)
{
    expect_applied(R"({"inputs": {"i": {"type": "video-passthru", "state": "running"}},
        "channels": {"channel1": {"state": "running"}}, "routers": {"r": {"driver": "knox_rsii"}},
        "outputs": {"a": {"driver": "x11", "state": "running"}}})",
        "input/i: create as video-passthru\nrouter/r: create\nrouter/r: driver nothing -> \"knox_rsii\"\n"
        "channel/channel1: create\noutput/a: create\noutput/a: driver nothing -> \"x11\"\n"
        "input/i: start\nchannel/channel1: start\noutput/a: start\n");
    expect_applied(R"({"inputs": {}, "channels": {}, "routers": {}, "outputs": {}})",
        "output/a: stop\nchannel/channel1: stop\ninput/i: stop\n"
        "output/a: delete\nchannel/channel1: delete\ninput/i: delete\nrouter/r: delete\n",
        "--prune");
    EXPECT_EQ(output_of("find /mnt/main/tv ! -type d"), "");
}

// A router may have any driver whose program is there.
TEST_F(Apply, GoesOnWithOtherItemsWhenOneFails)
{
    write_file("/usr/bin/zelm_ends", "#!/bin/sh\nexit 3\n");
    sh("chmod 755 /usr/bin/zelm_ends");
    write_file(OUTPUTS + "a", "driver=newtek_ndi\nsim ignore sigterm=1\nsim never answer=1\n");
    write_file(OUTPUTS + "b", "driver=newtek_ndi\nsim shutdown ms=1\n");
    for (const std::string item : {"a", "b"})
        bring_up("zelm_outctl", item);
    write_file(FILE_NAME,
        R"({"outputs": {"b": {"driver": "x11"}}, "routers": {"r": {"driver": "ends", "state": "running"}}})");
    const std::string start =
        R"("steps": [{"do": "start", "done": false, "error": "ended at once, status 3", "item": "router/r"}])";
    expect_all({
        {"zelmctl apply --prune --timeout 1 " + FILE_NAME, 1,
            "router/r: create\nrouter/r: driver nothing -> \"ends\"\n"
            "output/b: driver \"newtek_ndi\" -> \"x11\"\noutput/b: restart, its driver changes\n",
            "zelmctl: output/a: stop: still running after 1 s\nzelmctl: output/a: delete: not tried\n"
            "zelmctl: router/r: start: ended at once, status 3\n"},
        {"zelmctl apply --json " + FILE_NAME, 1, "{\"changed\": false, " + start + "}\n", ""},
        {"zelm_outctl -c set -o b --set driver=alsa", 0, "", ""},
        {"echo '{\"outputs\": {\"a\": {\"settings\": "
         "{\"k\": \"1\", \"l\": \"2\"}}}}' | zelmctl apply --timeout 0.1 - 2>&1 | tail -n 1",
            0, "zelmctl: output/a: l nothing -> \"2\": it is stored, and the driver could not be told\n", ""},
        {"echo '{\"outputs\": {\"c\": {}, \"d\": {}}}' | zelmctl apply - >/dev/full", 2, "",
            "zelmctl: No space left on device\n"},
        {"echo '{\"outputs\": {\"e\": {}, \"f\": {}}}' | zelmctl apply - 2>/dev/null | :", 0, "", ""},
        {"ls " + OUTPUTS, 0, "a\nb\nc\nd\ne\nf\n", ""},
    });
    if (HeldRun::is_possible())
        expect_all(
            {{"ASAN_OPTIONS=detect_leaks=0 strace -qq -o /dev/null --inject=renameat2:error=EIO zelmctl apply " +
                    FILE_NAME + " 2>&1 | grep -v router",
                0,
                "zelmctl: output/b: driver \"alsa\" -> \"x11\": Unable to replace " + OUTPUTS +
                    "b, Input/output error\nzelmctl: output/b: restart, its driver changes: "
                    "it runs anew with its old settings\n",
                ""}});
    expect_all({
        {"rm /usr/bin/zelm_ends; zelmctl plan " + FILE_NAME, 2, "",
            FILE_NAME + ": routers.r.driver: no router has the driver \"ends\"\n"},
    });
}

TEST_F(Apply, TakesTurnsWithAnother)
{
    write_file(FILE_NAME, R"({"outputs": {"a": {}}})");
    HeldRun first("linkat", "zelmctl apply " + FILE_NAME);
    sh("{ zelmctl apply " + FILE_NAME + " >/run/second 2>&1; echo $? >/run/ended; } &");
    EXPECT_TRUE(
        eventually([] { return read_file("/run/second") == "zelmctl: waiting for another apply to end\n"; }));
    EXPECT_EQ(first.end(), "output/a: create\n");
    EXPECT_TRUE(eventually([] { return read_file("/run/ended") == "0\n"; }));
    EXPECT_EQ(read_file("/run/second"), "zelmctl: waiting for another apply to end\n");
}

TEST_F(Apply, OfAnOrdinaryUserTakesItsOwnItemsAndNoneThatItMayNotSee)
{
    if (!has_other_users())
        GTEST_SKIP() << "there are no other users";
    write_file(FILE_A, "driver=newtek_ndi\n");
    bring_up("zelm_outctl", "a");
    sh("chown nobody " + OUTPUTS);
    write_file(FILE_NAME, R"({"outputs": {"b": {"driver": "newtek_ndi", "state": "running"}}})");
    expect_all({
        {AS_NOBODY + "zelmctl apply " + FILE_NAME, 0,
            "output/b: create\noutput/b: driver nothing -> \"newtek_ndi\"\noutput/b: start\n", ""},
        {AS_NOBODY + "zelmctl apply --prune " + FILE_NAME, 2, "",
            "zelmctl: output/a: you may not see who serves it\n"},
    });
}

TEST_F(Apply, DoesWhatThePlanSaysForRandomAppliances)
{
    EXPECT_EQ(output_of("/usr/bin/python3 -B " TESTS "/e2e/appliances.py ${ZELMCTL_LONG:-40}"), "");
}

}  // namespace
