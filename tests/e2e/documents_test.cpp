// Every driver's document through the command line: settings that come by JSON, the settings file that
// they leave, and the live document of the running item.
#include <sstream>

#include "e2e/document_testing.hpp"
#include "unit/channel_testing.hpp"

namespace {

struct Driver {
    std::string tool;
    std::string words;        // of the drivers that have this document, one blank between two
    const char* seed;         // a setting that the item has ahead of the document
    const char* document;     // set by --json-out; DRIVER and TYPE stand for a driver's words
    const char* file;         // then
    const char* shown;        // some members of the document of the running item
    const char* listed = "";  // a line of its listing
};

const Driver DRIVERS[] = {
    {"zelm_outctl", "x11", "title=Old",
        R"({"driver": "x11", "name": "n", "x11": {"title": "New", "fullscreen": {"enable": true}}})",
        "#multiline\ndriver=x11\ntitle=New\nfullscreen=1\n",
        R"({"x11": {"active": true, "window": 56623105, "server": ":0", "title": "New",
            "fullscreen": {"enable": true, "using": false}}})"},
    {"zelm_outctl", "drmkms", "backlight level=50",
        R"({"driver": "x11", "name": "Lobby", "source": ["", "mnt", "main", "tv", "rendermgr", "channel1"],
            "kms": {"audio": null, "backlight": null, "master": {"enable": true}, "connector": {"index": 1,
            "card": {"select": "pci:0000:01:00.0"}}}, "video": {"interlaced": true,
            "forceSize": {"width": 1920, "height": null}}})",
        "#multiline\ndriver=drmkms\nitem=/mnt/main/tv/rendermgr/channel1\naudio=on\n"
        "device=pci:0000:01:00.0\nconnector index=1\ndrm master=1\nforce width=1920\ninterlaced=1\n",
        R"({"driver": "drmkms", "name": "", "source": ["", "mnt", "main", "tv", "rendermgr", "channel1"],
            "kms": {"active": "1920x1080 at 60 Hz", "backlight": null, "connector": {"index": 1,
            "card": {"select": "pci:0000:01:00.0", "using": "/dev/dri/card0"}}, "master": {"enable": true,
            "using": true}, "fbconOverride": {"using": false}, "pageFlipping": {"enable": false,
            "using": true}}, "debug": {"lastNotes": "opened /dev/dri/card0\nconnector HDMI-A-1"}})"},
    {"zelm_outctl", "fbdev", "item=/mnt/main/tv/rendermgr/channel1",
        R"({"autostart": true, "autorestart": false, "driver": "x11", "item": null, "force_width": 1920,
            "take_framebuffer_console": null})",
        "#multiline\nautostart=true\nautorestart=0\ndriver=fbdev\nforce width=1920\n"
        "take framebuffer console=-1\n",
        R"({"autostart": "true", "item": null, "force_width": "1920", "active": "1",
            "using_device": "/dev/fb0", "using_fbcon": "0", "last_error": null,
            "last_notes": "opened /dev/fb0, 1280x720 rgb565"})"},
    {"zelm_outctl", "alsa", "audio rate=44100",
        R"({"driver": "oss", "audio_volume": 80, "alsa_output": null, "audio_rate": null,
            "audio_normalizer_decay": null, "audio_normalizer_upper_level": null,
            "audio_normalizer_upper_level_2": -2.5, "audio_normalizer_enable": true,
            "audio_normalizer_map_mode": "decibelm12"})",
        "#multiline\ndriver=alsa\naudio volume=80\nalsa output=default\naudio normalizer decay=100\n"
        "audio normalizer upper level=-3\naudio normalizer upper level 2=-2.5\n"
        "audio normalizer enable=1\naudio normalizer map mode=decibelm12\n",
        R"({"driver": "alsa", "audio_rate": null, "audio_normalizer_attack": 0,
            "audio_normalizer_decay": 100, "audio_normalizer_upper_level_2": -2.5, "active": "1",
            "active_mixer_controls": "1", "alsa_buffer_size": "8192",
            "audio_last_notes": "opened default at 48000 Hz"})"},
    {"zelm_outctl", "oss", "oss output=0",
        R"({"driver": true, "oss_output": 2, "audio_normalizer_hard_limit_level": null,
            "audio_normalizer_bass_filter": 80.9})",
        "#multiline\ndriver=oss\noss output=2\naudio normalizer bass filter=80\n",
        R"({"driver": "oss", "oss_output": "2", "oss_buffer_size": "4096", "active": "1",
            "audio_normalizer_hard_limit_level": null, "audio_normalizer_bass_filter": 80})"},
    {"zelm_outctl", "pulseaudio", "pulseaudio sink=hdmi",
        R"({"pulseaudio_sink": null, "audio_channels": 6, "audio_normalizer_sd_mode": 1})",
        "#multiline\ndriver=pulseaudio\naudio channels=6\naudio normalizer sd-mode=0\n",
        R"({"driver": "pulseaudio", "pulseaudio_sink": null, "audio_channels": "6", "active": "1",
            "audio_normalizer_sd_mode": false, "audio_last_notes": "connected to the local server"})"},
    {"zelm_outctl", "blackmagic_decklink_sdi", "vanc test=1",
        R"({"driver": "x11", "audio_out_channel_16": "2", "card_index": null, "_10_bit_yuv": -1,
            "eia_608_line_21_first_odd": "1", "vanc_test": null, "vanc_first_line": 9,
            "vanc_first_line_2nd_field": 9, "decklink_enable_sdi_output": false,
            "enable_concurrent_init": null, "audio_normalizer_minimum_level": null})",
        "#multiline\ndriver=blackmagic_decklink_sdi\naudio out channel 16=2\ncard index=-1\n"
        "eia-608 line 21 first/odd=1\n10-bit yuv=-1\nvanc first line=9\nvanc first line 2nd field=0\n"
        "decklink enable sdi output=0\nenable concurrent init=-1\naudio normalizer minimum level=-24\n",
        R"({"audio_out_channel_15": null, "audio_out_channel_16": "2", "vanc_test": null, "active": "1",
            "vanc_first_line": "9", "vanc_first_line_2nd_field": false, "enable_concurrent_init": false,
            "using_device": "DeckLink Studio", "eia_608_caption_status": "CC1"})"},
    {"zelm_outctl", "schedule_push", "ftp1 url=ftp://user:word@host/path",
        R"({"driver": "x11", "post_url": "https://vod.example/push?a=b", "post_interval": 15,
            "ftp1_url": null, "ftp1_format": null, "ftp2_format": "pdf"})",
        "#multiline\ndriver=schedule_push\npost url=https://vod.example/push?a=b\npost interval=15\n"
        "ftp1 format=xml\nftp2 format=pdf\n",
        R"({"post_url": "https://vod.example/push?a=b", "post_interval": "15", "post_status": "200 OK",
            "ftp1_url": null, "ftp1_format": "xml", "ftp1_status": "transferred", "active": "1"})"},
    // A numbered ASI output of an encoder counts only if the encoder of the same number has it too.
    {"zelm_outctl", "internet_mpeg", "enc1, audio, rate=44100",
        R"({"autorestart": false, "driver": "internet_mpeg", "audio_normalizer_minimum_level": null,
            "enc": [{"asi": [null, {"enable": "1"}], "asi__index": null, "ts": {"rtmp_push_key": " a b ",
            "atsc__vct": null, "pmt_pid": 32}, "iptv": {"2nd_thread_output": "0", "ip_target": null}},
            {"audio": {"rate": null}, "video": {"cpu_threshhold": 90}, "asi": [null, {"path": "/x"}]},
            {"asi": [{"enable": "1"}]}, {"audio": {"rate": "1"}}]})",
        "#multiline\nenc0, asi2, enable=1\nenc0, ts, atsc, vct=terrestrial\n"
        "enc0, ts, pmt pid=32\nenc0, ts, rtmp push key= a b \nenc0, iptv, ip target=239.1.1.1\n"
        "enc0, iptv, 2nd thread output=0\nenc0, asi, index=-1\nenc1, asi2, path=/x\n"
        "enc1, video, cpu threshhold=90\nautorestart=false\ndriver=internet_mpeg\n"
        "audio normalizer minimum level=-24.000\n",
        R"({"autorestart": "false", "active": "1", "eia_608_caption_status": "CC1",
            "enc": [{"asi": [{"enable": ""}, {"enable": "1"}, {"enable": ""}], "asi__index": "-1",
            "ts": {"rtmp_push_key": " a b ", "atsc__vct": "terrestrial", "pmt_pid": "32",
            "active_mux_status": "PID 256 video\nPID 257 audio"}, "audio": {"active": "mp2, 48000 Hz"}},
            {"audio": {"rate": "", "active": "0"}, "video": {"cpu_threshhold": "90"}, "asi": [{"path": ""},
            {"path": "/x"}, {"path": ""}]}, {"audio": {"rate": ""}, "asi": [{"enable": ""}, {}, {}]}]})"},
    {"zelm_outctl", "shoutcast", "enc1, bitrate=128000",
        R"({"driver": "shoutcast", "audio_channels": null, "audio_normalizer_minimum_level": null,
            "enc": [{"encoder": "mp3", "quality": null, "mp3_strict_iso": "1", "mp3__bit_reservoir": "0"},
            null, {"aac__object_type": "ltp", "name": "Third"}]})",
        "#multiline\nenc1, bitrate=128000\ndriver=shoutcast\nenc0, encoder=mp3\nenc0, quality=80\n"
        "enc0, mp3, strict iso=1\nenc2, name=Third\naudio normalizer minimum level=-24.000000\n",
        R"({"active": true, "audio_channels": "", "audio_normalizer_minimum_level": -24,
            "enc": [{"encoder": "mp3", "quality": "80", "mp3__strict_iso": "1", "mp3__bit_reservoir": "",
            "active": "mp3, 44100 Hz"}, {"bitrate": "128000", "active": "0"}, {"aac__object_type": "",
            "name": "Third"}]})"},
    {"zelm_inctl", "trigger_rs232", "set dtr=1",
        R"({"driver": "x11", "port": "/dev/ttyS0", "set_dtr": null, "load_drivers": null,
            "ri_signal_name": "go", "ri_signal_invert": 1, "channels": "1 2 3"})",
        "#!TYPE\n#multiline\nport=/dev/ttyS0\nload drivers=1\nri signal name=go\n"
        "ri signal invert=1\nchannels=1 2 3\n",
        R"({"set_dtr": null, "load_drivers": "1", "ri_signal_invert": "1", "channels": "1 2 3"})",
        "\t...\tline status=CTS 1\n"},
    {"zelm_routectl", "blackmagic_videohub sierra_video_aspen_hdsdi", "port=9990",
        R"({"driver": "alsa", "stay_resident": "1", "ip_address": "10.0.0.7", "port": null, "inputs": 16,
            "route_delay": "5", "offline": ""})",
        "#multiline\nstay resident=1\ndriver=DRIVER\nip address=10.0.0.7\ninputs=16\n",
        R"({"driver": "DRIVER", "stay_resident": "1", "ip_address": "10.0.0.7", "port": null, "inputs": "16",
            "outputs": null})",
        "\t*\tconnection=established\n"},
    {"zelm_routectl", "knox_rs16x16hb knox_rs8x8hb knox_rsii", "route delay=5",
        R"({"driver": "alsa", "port": "/dev/ttyS0", "serial_port_baud_rate": 9600, "route_delay": null,
            "ip_address": "10.0.0.7"})",
        "#multiline\ndriver=DRIVER\nport=/dev/ttyS0\nserial port baud rate=9600\n",
        R"({"driver": "DRIVER", "port": "/dev/ttyS0", "serial_port_baud_rate": "9600", "route_delay": null})",
        "\t<..\troutes=output 1 from input 1\n"},
    {"zelm_inctl", "video_passthru video_passthru_v2", "url=http://camera/",
        R"({"driver": "DRIVER", "interface": "timecode", "url": null, "_10_bit_yuv": 1, "line_21": null,
            "_2nd_thread_writing": null, "video_flag_status__blue_picture__color": null,
            "video_flag_status__no_audio__detection_threshhold": null, "active_source": null,
            "nonsense": "1"})",
        "#!TYPE\n#multiline\ndriver=DRIVER\ninterface=timecode\n10-bit yuv=1\nline 21=1\n2nd thread writing=1\n"
        "video flag status, blue picture, color=#0000e0\n"
        "video flag status, no audio, detection threshhold=-25.00\nactive source=         \n",
        R"({"interface": "timecode", "url": "", "_10_bit_yuv": "1", "active": "720x480 30000/1001i",
            "active_source": "720x480 NTSC", "video_flag_status__no_audio": "1",
            "video_flag_status__blue_picture": "0", "video_flag_status__no_audio__active_level": "-61.50",
            "eia_608_caption_status": "CC1"})",
        "\t*\tactive source=720x480 NTSC\n"},
};

std::string directory_of(const std::string& tool)
{
    return tool == "zelm_outctl" ? OUTPUTS : tool == "zelm_inctl" ? INPUTS : ROUTERS;
}

class Documents : public Appliance {};

void expect_its_documents(const Driver& driver, const std::string& word)
{
    SCOPED_TRACE(word);
    const std::string type = replaced(word, "_", "-");
    const auto named = [&](const std::string& text) {
        return replaced(replaced(text, "DRIVER", word), "TYPE", type);
    };
    const bool typed = driver.tool == "zelm_inctl";
    const std::string item = " -o " + word + " ";
    const std::string list = driver.tool + " -c list --no-manifest" + item;
    const std::string set = driver.tool + " -c set" + item;
    output_of(driver.tool + " -c create" + item + (typed ? "--type " + type : ""));
    if (!typed)
        output_of(set + "--set driver=" + word);
    output_of(set + "--set '" + driver.seed + "'");
    output_of(set + "--json-driver " + word + " --json-out '" + named(driver.document) + "'");
    EXPECT_EQ(read_file(directory_of(driver.tool) + word), named(driver.file));
    start(driver.tool, word);
    expect_shown(document_of(list + "--json"), parsed(named(driver.shown)), "live");
    const std::string listing = output_of(list);
    EXPECT_NE(listing.find(driver.listed), std::string::npos) << listing;
}

TEST_F(Documents, OfEveryDriverAreSetAndShownLive)
{
    for (const Driver& driver : DRIVERS) {
        std::istringstream words(driver.words);
        for (std::string word; words >> word;)
            expect_its_documents(driver, word);
    }
}

TEST_F(Documents, OfUnknownDriversAreTheChannels)
{
    const std::string list = "zelm_outctl -c list --no-manifest --json -o one";
    for (const std::string driver : {"driver=newtek_ndi", "driver=X11", "driver=x11 ", ""}) {
        write_file(OUTPUTS + "one", driver + "\n");
        EXPECT_EQ(document_of(list), empty_channel_document()) << driver;
    }
    // A driver line behind the marker line chooses the document, though not the program.
    write_file(INPUTS + "one", "#!trigger-rs232\ndriver=any\n");
    EXPECT_EQ(document_of("zelm_inctl -c list --no-manifest --json -o one"), empty_channel_document());
    for (const std::string driver :
        {"", "--json-driver ''", "--json-driver X11", "--json-driver newtek_ndi"}) {
        write_file(OUTPUTS + "one", "driver=x11\n");
        output_of(
            "zelm_outctl -c set -o one " + driver + R"( --json-out '{"name": "2", "x11": {"title": "2"}}')");
        EXPECT_EQ(read_file(OUTPUTS + "one"), "#multiline\ndriver=x11\nchannel name=2\n") << driver;
    }
}

}  // namespace
