#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "App.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/View.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/utils/RawImage.h"
#include "rt/backend/InputScript.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/display/Stage.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/io/Json.h"
#include "rt/io/SharedObject.h"
#include "rt/io/Xml.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace tw::fuzz {

namespace {

std::string_view fuzzText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// What the game does with a value it has read: converts it to text, copies
// it, writes it out again. None of this may recurse without end.
void fuzzUseValue(const rt::Value& v) {
    (void)v.toString();
    (void)v.deepCopy();
    try {
        (void)rt::json::stringify(v);
    } catch (const rt::Error&) {
    }
    rt::ByteArray out;
    out.writeObject(v);
}

// A data directory of this process's own, removed at exit.
const std::string& fuzzDataDir() {
    struct Dir {
        std::string path;
        Dir() {
            std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-fuzz-XXXXXX").string();
            if (::mkdtemp(tmpl.data())) path = tmpl;
        }
        ~Dir() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

}  // namespace

int json(const uint8_t* data, size_t size) {
    try {
        fuzzUseValue(rt::json::parse(fuzzText(data, size)));
    } catch (const rt::Error&) {
    }
    return 0;
}

int xml(const uint8_t* data, size_t size) {
    try {
        rt::XmlElementPtr root = rt::parseXml(fuzzText(data, size));
        (void)root->attribute("name");
    } catch (const rt::Error&) {
    }
    return 0;
}

// Layouts: the text is parsed and built into components, as the screens do.
int layout(const uint8_t* data, size_t size) {
    static bool ready = [] {
        rt::setClock(std::make_shared<rt::ManualClock>(1000));
        App::stage = std::make_shared<rt::Stage>(640, 960);
        App::initServices();
        std::atexit([] {
            App::disposeServices();
            App::stage.reset();
        });
        return true;
    }();
    (void)ready;
    rt::XmlElementPtr root;
    try {
        root = rt::parseXml(fuzzText(data, size));
    } catch (const rt::Error&) {
        return 0;
    }
    try {
        auto comp = View::createComp(root);
        if (comp) App::stage->addChild(comp);
        App::stage->runFrame();
        if (comp) App::stage->removeChild(comp.get());
    } catch (const rt::Error&) {
    }
    App::stage->removeChildren();
    return 0;
}

int amf(const uint8_t* data, size_t size) {
    rt::ByteArray in(std::vector<uint8_t>(data, data + size));
    try {
        fuzzUseValue(in.readObject());
    } catch (const rt::Error&) {
    }
    return 0;
}

// The settings store's file, read as the game reads it at start-up.
int settingsStore(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzDataDir();
    if (dir.empty()) return 0;
    rt::setDataDirectory(dir);
    rt::setStorageWarningSink([](const std::string&) {});
    std::error_code ec;
    std::filesystem::remove_all(dir + "/settings", ec);
    fuzzWriteFile(dir + "/settings/fz.so", data, size);
    rt::SharedObject::resetAll();
    try {
        fuzzUseValue(rt::SharedObject::getLocal("fz")->data);
    } catch (const rt::Error&) {
    }
    rt::SharedObject::resetAll();
    return 0;
}

// The password's credential file.
int credential(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzDataDir();
    if (dir.empty()) return 0;
    rt::setStorageWarningSink([](const std::string&) {});
    std::error_code ec;
    std::filesystem::remove_all(dir + "/cred", ec);
    fuzzWriteFile(dir + "/cred/" + DgCache::CREDENTIAL_KEY + ".cred", data, size);
    DgCache::setCredentialDir(dir + "/cred");
    (void)DgCache::cGetData(DgCache::CREDENTIAL_KEY).toString();
    DgCache::setCredentialDir(std::nullopt);
    return 0;
}

// The salted number codes of save columns: a salt, then either a serialised
// column value or the code text itself.
int saveCodec(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t salt = static_cast<int32_t>(uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                                        uint32_t{data[3]} << 24);
    std::string_view text = fuzzText(data + 4, size - 4);
    (void)DBValueHelp::decodeInt(text, salt);
    (void)XDBValueHelp::decodeInt(text);
    rt::Value v;
    rt::ByteArray in(std::vector<uint8_t>(data + 4, data + size));
    try {
        v = in.readObject();
    } catch (const rt::Error&) {
        v = rt::Value(std::string(text));
    }
    try {
        (void)DBValueHelp::decodeInt(v, salt);
        fuzzUseValue(DBValueHelp::decodeArray(v, salt));
        fuzzUseValue(XDBValueHelp::decodeArray(v));
    } catch (const rt::Error&) {
    }
    return 0;
}

int rawImage(const uint8_t* data, size_t size) {
    rt::ByteArray file(std::vector<uint8_t>(data, data + size));
    std::string error;
    (void)RawImage::decode(file, &error);
    return 0;
}

int inflate(const uint8_t* data, size_t size) {
    for (const char* algorithm : {"zlib", "deflate"}) {
        rt::ByteArray b(std::vector<uint8_t>(data, data + size));
        try {
            b.uncompress(algorithm);
        } catch (const rt::Error&) {
        }
    }
    return 0;
}

int assetPack(const uint8_t* data, size_t size) {
    rt::ByteArray file(std::vector<uint8_t>(data, data + size));
    std::vector<AssetPackEntry> entries;
    std::string error;
    (void)AssetPack::read(file, entries, error);
    return 0;
}

// Headless input scripts (--input).
int inputScript(const uint8_t* data, size_t size) {
    rt::InputScript script;
    std::string error;
    if (rt::InputScript::parse(std::string(fuzzText(data, size)), script, &error)) (void)script.checkLastFrame(300);
    return 0;
}

const std::vector<NamedTarget>& allTargets() {
    static const std::vector<NamedTarget> targets = {
        {"json", json},         {"xml", xml},
        {"layout", layout},     {"amf", amf},
        {"settings", settingsStore}, {"credential", credential},
        {"save_codec", saveCodec},   {"raw_image", rawImage},
        {"inflate", inflate},   {"asset_pack", assetPack},
        {"input_script", inputScript},
    };
    return targets;
}

}  // namespace tw::fuzz
