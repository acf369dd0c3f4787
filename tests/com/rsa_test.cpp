// RSA keys: interoperation with the openssl command both ways, PKCS#1 v1.5
// checks, exponent limits, generation and the library's block rules.
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "com/vessik/crypto/Crypto.h"
#include "com/vessik/crypto/rsa/RSAKey.h"
#include "com/vessik/crypto/tls/TLSError.h"
#include "com/vessik/util/Cpu.h"
#include "crypto_test_util.h"
#include "rt/core/Error.h"

using namespace tw::vessik;
using namespace cryptotest;
namespace fs = std::filesystem;

namespace {

// Checks the RSA key class against three references: the openssl command run on files in a scratch
// folder, OpenSSL's EVP calls in the same process, and hand-made blocks or small numbers whose
// results are known. For the command, run starts it, keyParts cuts its text output into hex
// strings, and loadPrivate builds a key from them. Messages then go through encryptWith and
// decryptWith, while rawBlock bypasses the padding so that malformed blocks can reach the
// unpadding. FixedSeed makes key generation repeatable, and testKey hands one generated key to
// several tests, which must leave it intact.
struct Shell {
    int code;
    std::string out;
};

// Joins stderr to the output, so a failing command's message can be shown by the test. The code is
// the status from pclose rather than the bare exit code: 0 still means success, but an exit with 1
// shows as 256 on Linux. Tests should therefore compare it with 0 only.
Shell run(const std::string& cmd) {
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int code = pclose(p);
    return {code, out};
}

// A file that cannot be opened reads as empty bytes, so a missing output shows up as a failed
// comparison and not as an exception.
Bytes readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The stream closes when the function returns, which flushes the bytes before the next shell
// command opens the file.
void writeFile(const fs::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A scratch folder removed at the end of the test.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "vessik_rsa_XXXXXX").string();
        // mkdtemp overwrites the six X in place and returns a pointer into the same buffer, so the
        // template has to be a writable string that outlives the call.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const char* name) const { return (path / name).string(); }
};

// The parts of a PEM key as `openssl rsa -text` prints them.
std::map<std::string, std::string> keyParts(const std::string& pem) {
    Shell r = run("openssl rsa -in " + pem + " -text -noout");
    std::map<std::string, std::string> parts;
    std::istringstream ss(r.out);
    std::string line, current;
    // One pass with a small state: `current` names the section whose indented hex lines are being
    // gathered, and is empty outside such a section.
    while (std::getline(ss, line)) {
        // This part stands on a single line and is cut out at once. From "publicExponent: 65537
        // (0x10001)" the text after "(0x" and before ")" is taken, giving "10001".
        if (line.rfind("publicExponent:", 0) == 0) {
            size_t a = line.find("(0x"), b = line.find(')', a);
            parts["publicExponent"] = line.substr(a + 3, b - a - 3);
            current.clear();
        } else if (!line.empty() && line[0] != ' ' && line.back() == ':') {
            // A line that starts at the margin and ends in a colon, such as "modulus:", opens a
            // section. The title line with the key size ends in a bracket, so it opens none.
            current = line.substr(0, line.size() - 1);
        } else if (!current.empty() && !line.empty() && line[0] == ' ') {
            // Only hex digits are kept, which drops the indent and the colons: "    00:c3:a1" adds
            // "00c3a1". The leading 00 stays in the string.
            for (char c : line)
                if (std::isxdigit(static_cast<unsigned char>(c))) parts[current].push_back(c);
        }
    }
    return parts;
}

// Uses at() so that a part openssl did not print throws here, instead of feeding an empty number
// to the parser. Without the factors the key has only n, e and d and must take the plain power for
// private operations.
std::shared_ptr<RSAKey> loadPrivate(const std::map<std::string, std::string>& k, bool withFactors = true) {
    if (!withFactors) return RSAKey::parsePrivateKey(k.at("modulus"), k.at("publicExponent"), k.at("privateExponent"));
    return RSAKey::parsePrivateKey(k.at("modulus"), k.at("publicExponent"), k.at("privateExponent"), k.at("prime1"), k.at("prime2"),
                                   k.at("exponent1"), k.at("exponent2"), k.at("coefficient"));
}

// Passes the whole message length and leaves the splitting into blocks to the key. sign uses the
// private exponent with type-1 padding, encrypt the public one with type 2.
Bytes encryptWith(RSAKey& key, const Bytes& msg, bool sign = false) {
    rt::ByteArray src(msg), dst;
    if (sign) key.sign(src, dst, static_cast<uint32_t>(msg.size()));
    else key.encrypt(src, dst, static_cast<uint32_t>(msg.size()));
    return dst.bytes();
}

// The inverse of encryptWith, and the flag must match: what was signed has to be verified, since
// the two paths expect different block types and use opposite exponents.
Bytes decryptWith(RSAKey& key, const Bytes& ct, bool verify = false) {
    rt::ByteArray src(ct), dst;
    if (verify) key.verify(src, dst, static_cast<uint32_t>(ct.size()));
    else key.decrypt(src, dst, static_cast<uint32_t>(ct.size()));
    return dst.bytes();
}

}  // namespace

TEST(RSAKey, InteroperatesWithOpenSSLBothWays) {
    TempDir dir;
    std::mt19937 g(3);
    for (int bits : {1024, 2048}) {
        std::string key = dir / "key.pem", pub = dir / "pub.pem", msg = dir / "msg.bin", out = dir / "out.bin", back = dir / "back.bin";
        ASSERT_EQ(run("openssl genrsa -out " + key + " " + std::to_string(bits)).code, 0);
        ASSERT_EQ(run("openssl rsa -in " + key + " -pubout -out " + pub).code, 0);
        auto parts = keyParts(key);
        auto ours = loadPrivate(parts);
        EXPECT_EQ(ours->getBlockSize(), static_cast<uint32_t>(bits / 8));
        EXPECT_TRUE(ours->canDecrypt);
        // 60 bytes fit one block of either size (a 1024-bit key takes 128 - 11 = 117), which
        // matters because pkeyutl handles a single block per call.
        Bytes m = randomBytes(g, 60);
        writeFile(msg, m);

        // OpenSSL encrypts, we decrypt (with the CRT parts and with d alone).
        ASSERT_EQ(run("openssl pkeyutl -encrypt -pubin -inkey " + pub + " -in " + msg + " -out " + out).code, 0);
        EXPECT_EQ(decryptWith(*ours, readFile(out)), m);
        auto plain = loadPrivate(parts, false);
        EXPECT_EQ(decryptWith(*plain, readFile(out)), m);

        // We encrypt, OpenSSL decrypts.
        writeFile(out, encryptWith(*ours, m));
        ASSERT_EQ(run("openssl pkeyutl -decrypt -inkey " + key + " -in " + out + " -out " + back).code, 0);
        EXPECT_EQ(readFile(back), m);

        // We sign, OpenSSL recovers; OpenSSL signs, we verify. Type-1 blocks
        // are deterministic, so both signatures are the same bytes.
        Bytes sig = encryptWith(*ours, m, true);
        writeFile(out, sig);
        ASSERT_EQ(run("openssl pkeyutl -verifyrecover -pubin -inkey " + pub + " -in " + out + " -out " + back).code, 0);
        EXPECT_EQ(readFile(back), m);
        ASSERT_EQ(run("openssl pkeyutl -sign -inkey " + key + " -in " + msg + " -out " + out).code, 0);
        EXPECT_EQ(readFile(out), sig);
        // Built from n and e alone, to show that verifying needs no private part.
        auto pubKey = RSAKey::parsePublicKey(parts.at("modulus"), parts.at("publicExponent"));
        EXPECT_EQ(decryptWith(*pubKey, readFile(out), true), m);
    }
}

TEST(RSAKey, GeneratedKeysPassOpenSSLsCheckAndWork) {
    FixedSeed seed(7);
    TempDir dir;
    auto key = RSAKey::generate(1024, "10001");
    ASSERT_TRUE(key->p && key->q && key->n);
    EXPECT_TRUE(key->canEncrypt);
    EXPECT_TRUE(key->canDecrypt);
    // The order of the primes matters because the coefficient is the inverse of q modulo p;
    // swapping them would make it wrong.
    EXPECT_GT(key->p->compareTo(*key->q), 0);
    EXPECT_EQ(key->p->bitLength(), 512);
    EXPECT_EQ(key->q->bitLength(), 512);
    // Two 512-bit primes can give a product one bit short: 2^511 * 2^511 is 2^1022, which has 1023
    // bits.
    EXPECT_GE(key->n->bitLength(), 1023);

    // The key has no DER export here, so one is made through an asn1parse config. Its INTEGER
    // lines are read as decimal, hence radix 10, and the fields must come in the PKCS#1 order from
    // the version to the coefficient.
    auto dec = [](const BigInteger& b) { return b.toRadix(10); };
    std::ofstream conf(dir / "key.conf");
    conf << "asn1=SEQUENCE:rsa\n[rsa]\nversion=INTEGER:0\nmodulus=INTEGER:" << dec(*key->n) << "\npubExp=INTEGER:" << key->e
         << "\nprivExp=INTEGER:" << dec(*key->d) << "\np=INTEGER:" << dec(*key->p) << "\nq=INTEGER:" << dec(*key->q)
         << "\ne1=INTEGER:" << dec(*key->dmp1) << "\ne2=INTEGER:" << dec(*key->dmq1) << "\ncoeff=INTEGER:" << dec(*key->coeff) << "\n";
    // Closed by hand, as the text may still sit in the stream's buffer while openssl reads the
    // file.
    conf.close();
    ASSERT_EQ(run("openssl asn1parse -genconf " + (dir / "key.conf") + " -out " + (dir / "key.der")).code, 0);
    Shell check = run("openssl rsa -inform DER -in " + (dir / "key.der") + " -check -noout");
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_NE(check.out.find("RSA key ok"), std::string::npos) << check.out;

    // It encrypts and decrypts, also across several blocks, and OpenSSL
    // decrypts what it made.
    Bytes m(300);
    for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint8_t>(i * 7);
    // 300 bytes at 117 per block make 117 + 117 + 66, so three blocks of 128 bytes.
    Bytes ct = encryptWith(*key, m);
    EXPECT_EQ(ct.size(), 3u * 128u);
    EXPECT_EQ(decryptWith(*key, ct), m);
    // Cut to 100 bytes to stay within one block for pkeyutl.
    Bytes one(m.begin(), m.begin() + 100);
    writeFile(dir / "ct.bin", encryptWith(*key, one));
    ASSERT_EQ(run("openssl pkeyutl -decrypt -keyform DER -inkey " + (dir / "key.der") + " -in " + (dir / "ct.bin") + " -out " +
                  (dir / "pt.bin"))
                  .code,
              0);
    EXPECT_EQ(readFile(dir / "pt.bin"), one);

    // Numbers in the dump are hex, so the exponent 65537 shows as 10001.
    std::string text = key->dump();
    for (const char* label : {"N=", "E=10001\n", "D=", "P=", "Q=", "DMP1=", "DMQ1=", "IQMP="})
        EXPECT_NE(text.find(label), std::string::npos) << label;

    // dispose wipes every part.
    key->dispose();
    EXPECT_EQ(key->e, 0);
    EXPECT_FALSE(key->n || key->d || key->p || key->q || key->dmp1 || key->dmq1 || key->coeff);
    EXPECT_THROW(key->getBlockSize(), rt::TypeError);
}

TEST(RSAKey, GenerationRefusesWhatWouldNeverEnd) {
    // An even exponent such as hex 10000 (65536) shares the factor 2 with p - 1 for every odd
    // prime p, so a search for a fitting prime would find none.
    EXPECT_THROW(RSAKey::generate(512, "10000"), rt::Error);
    EXPECT_THROW(RSAKey::generate(512, "0"), rt::Error);
    EXPECT_THROW(RSAKey::generate(512, "1"), rt::Error);
    EXPECT_THROW(RSAKey::generate(3, "3"), rt::Error);
    FixedSeed seed;
    // The smallest size tried here that still succeeds: 64 bits split into two primes of 32 bits
    // each, in the same order p > q.
    auto small = RSAKey::generate(64, "3");
    EXPECT_GT(small->p->compareTo(*small->q), 0);
    EXPECT_EQ(small->p->bitLength(), 32);
    EXPECT_EQ(small->q->bitLength(), 32);
    Random rnd;
    // Zero or one requested bits both give 1, not 0.
    EXPECT_EQ(RSAKey::bigRandom(0, rnd).intValue(), 1);
    EXPECT_EQ(RSAKey::bigRandom(1, rnd).intValue(), 1);
}

namespace {

// A 1024-bit key of our own for the block tests (fixed seed: repeatable).
std::shared_ptr<RSAKey> testKey() {
    // Generated on the first call and then shared, which saves the cost of a new key per test. The
    // seed object lives only while the lambda runs. A test must not dispose this key, or later
    // tests would find it emptied.
    static std::shared_ptr<RSAKey> key = [] {
        FixedSeed seed(42);
        return RSAKey::generate(1024, "10001");
    }();
    return key;
}

// Encrypts (or signs) a hand-made block raw, as a forger would.
Bytes rawBlock(RSAKey& key, const Bytes& block, bool sign = false) {
    // rawpadFn takes the place of the PKCS#1 padding, so the block goes into the power as it
    // stands. It should be one full block long and its value below the modulus.
    rt::ByteArray src(block), dst;
    if (sign) key.sign(src, dst, static_cast<uint32_t>(block.size()), key.rawpadFn());
    else key.encrypt(src, dst, static_cast<uint32_t>(block.size()), key.rawpadFn());
    return dst.bytes();
}

// Lays out 00, type, filler, 00, data, which takes 3 + filler + data bytes. With 4 data bytes and
// 121 filler bytes that is exactly 128.
Bytes block(uint8_t type, size_t filler, const Bytes& data, uint8_t fill = 0xFF, size_t bl = 128) {
    Bytes b = {0x00, type};
    b.insert(b.end(), filler, fill);
    b.push_back(0x00);
    b.insert(b.end(), data.begin(), data.end());
    b.resize(bl, 0);  // callers size data so that this only checks
    return b;
}

}  // namespace

TEST(RSAKey, Pkcs1UnpaddingIsStrictAndUniform) {
    auto key = testKey();
    const Bytes data = {1, 2, 3, 4};
    // Returns "ok:" and the recovered hex, or the error text, so that each case is one comparison.
    // The block is made with the operation opposite to the one tested: sign before verify, encrypt
    // before decrypt.
    auto check = [&](const Bytes& blk, bool signature) -> std::string {
        Bytes ct = rawBlock(*key, blk, signature);
        // The output starts with two bytes and its position behind them, which lets the failure
        // branch show that nothing was written and the success branch that data is appended.
        rt::ByteArray src(ct), dst = bah("aabb");
        dst.setPosition(2);
        try {
            if (signature) key->verify(src, dst, static_cast<uint32_t>(ct.size()));
            else key->decrypt(src, dst, static_cast<uint32_t>(ct.size()));
        } catch (const TLSError& e) {
            EXPECT_EQ(e.errorID(), 50);
            EXPECT_EQ(hex(dst), "aabb");
            return e.what();
        }
        return "ok:" + hex(Bytes(dst.bytes().begin() + 2, dst.bytes().end()));
    };
    // One message for all bad blocks: the caller cannot tell from it which rule was broken.
    const std::string fail = "Decrypt error - padding function returned null!";
    // Well-formed blocks of both types with at least 8 filler bytes.
    EXPECT_EQ(check(block(2, 128 - 3 - 4, data, 0x5a), false), "ok:01020304");
    EXPECT_EQ(check(block(1, 128 - 3 - 4, data), true), "ok:01020304");
    // The lower limit: 8 filler bytes leave 128 - 3 - 8 = 117 for data, the largest message one
    // block carries.
    Bytes eight = block(2, 8, Bytes(128 - 3 - 8, 9), 0x11);
    EXPECT_EQ(check(eight, false).substr(0, 3), "ok:");
    // A signature whose filler is short or not all FF (the forgery of a lax
    // check), a missing filler, the wrong type, no separator, a zero block.
    Bytes shortFiller = block(1, 7, Bytes(128 - 3 - 7, 7));
    // Seven filler bytes are one below the limit. The block is otherwise well formed, so only the
    // length rule can reject it.
    EXPECT_EQ(check(shortFiller, true), fail);
    Bytes noFiller = block(1, 0, Bytes(125, 7));
    EXPECT_EQ(check(noFiller, true), fail);
    Bytes notFF = block(1, 128 - 3 - 4, data);
    // Index 50 lies inside the filler, which runs from 2 to 122, so a single wrong byte in the
    // middle must be noticed.
    notFF[50] = 0xFE;
    EXPECT_EQ(check(notFF, true), fail);
    EXPECT_EQ(check(block(2, 128 - 3 - 4, data, 0x5a), true), fail);
    // After 00 02 there is no further zero byte, so the search for the separator reaches the end
    // of the block.
    Bytes noSep(128, 0x5a);
    noSep[0] = 0;
    noSep[1] = 2;
    EXPECT_EQ(check(noSep, false), fail);
    EXPECT_EQ(check(Bytes(128, 0), false), fail);
    Bytes wrongStart = block(2, 128 - 3 - 4, data, 0x5a);
    // The modulus has at least 1023 bits, so its top byte is 0x40 or more and a block starting
    // with 01 is still below it. The power therefore gives back these very bytes.
    wrongStart[0] = 0x01;
    wrongStart[1] = 0x02;
    wrongStart[2] = 0x00;
    EXPECT_EQ(check(wrongStart, false), fail);

    // Traces are off unless asked for.
    std::vector<std::string> lines;
    key->pkcs1unpad(BigInteger(), 128, 2);
    EXPECT_TRUE(lines.empty());
    // The trace hook is static and this lambda refers to the local `lines`, so it has to be taken
    // out again before the test returns.
    RSAKey::setTrace([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(key->pkcs1unpad(BigInteger(), 128, 2), nullptr);
    RSAKey::setTrace(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("PKCS#1 unpad: i=", 0), 0u);

    TLSError e("x", TLSError::decode_error);
    EXPECT_EQ(e.errorID(), 50);
    EXPECT_STREQ(e.what(), "x");
}

TEST(RSAKey, BlocksAndPadding) {
    auto key = testKey();
    EXPECT_EQ(key->getBlockSize(), 128u);
    // Both sides of the limit: 117 bytes fill one block, one byte more needs a second.
    Bytes m117(117, 1), m118(118, 2);
    EXPECT_EQ(encryptWith(*key, m117).size(), 128u);
    EXPECT_EQ(encryptWith(*key, m118).size(), 256u);
    EXPECT_EQ(decryptWith(*key, encryptWith(*key, m118)), m118);
    Bytes sig = encryptWith(*key, m118, true);
    EXPECT_EQ(decryptWith(*key, sig, true), m118);
    rt::ByteArray src = bah("0102"), dst;
    key->encrypt(src, dst, 0);
    EXPECT_EQ(dst.length(), 0u);
    // A source whose position is at its end is processed from 0.
    rt::ByteArray atEnd = bah("0102030405");
    atEnd.setPosition(5);
    key->encrypt(atEnd, dst, 5);
    EXPECT_EQ(dst.length(), 128u);
    EXPECT_EQ(decryptWith(*key, dst.bytes()), unhex("0102030405"));
    // Filler: non-zero for type 2, FF for type 1, at least 8 bytes.
    rt::ByteArray five = bah("0102030405");
    // Five data bytes end up at 123 to 127, the zero separator at 128 - 6 = 122 and the filler at
    // 2 to 121. A zero within the filler would be taken for the separator and shift the data.
    auto b2 = key->pkcs1pad(five, 5, 128, 2);
    EXPECT_EQ((*b2)[0], 0);
    EXPECT_EQ((*b2)[1], 2);
    for (int i = 2; i < 128 - 6; ++i) EXPECT_NE((*b2)[i], 0) << i;
    EXPECT_EQ((*b2)[128 - 6], 0);
    // The first pad moved the position to the end, so it is set back for the second to read the
    // same five bytes.
    five.setPosition(0);
    auto b1 = key->pkcs1pad(five, 5, 128, 1);
    for (int i = 2; i < 128 - 6; ++i) EXPECT_EQ((*b1)[i], 0xFF);
    EXPECT_EQ(five.position(), 5u);
    // Every block is bl bytes, also when the value has leading zeros.
    Bytes raw(128, 0);
    raw[127] = 5;
    EXPECT_EQ(rawBlock(*key, raw).size(), 128u);
    // A length beyond the source is refused rather than looped over.
    rt::ByteArray three = bah("010203");
    EXPECT_THROW(key->encrypt(three, dst, 10), rt::Error);
    // Block sizes by modulus length.
    auto n1017 = std::make_shared<RSAKey>(BigInteger::ONE().shiftLeft(1016), 3);
    auto n1025 = std::make_shared<RSAKey>(BigInteger::ONE().shiftLeft(1024), 3);
    EXPECT_EQ(n1017->getBlockSize(), 128u);
    EXPECT_EQ(n1025->getBlockSize(), 129u);
}

TEST(RSAKey, TooSmallForPaddingIsAnErrorNotALoop) {
    // 2^87 + 1 has 88 bits, so a block is 11 bytes. The padding takes all 11 and leaves no room
    // for data, and a loop that moves on by 0 bytes per block would not finish.
    auto tiny = std::make_shared<RSAKey>(BigInteger::ONE().shiftLeft(87).add(BigInteger::nbv(1)), 3);
    EXPECT_EQ(tiny->getBlockSize(), 11u);
    rt::ByteArray src = bah("01"), dst;
    EXPECT_THROW(tiny->encrypt(src, dst, 1), rt::Error);
    EXPECT_EQ(dst.length(), 0u);
}

TEST(RSAKey, ExponentLimitsAndKeyText) {
    const std::string N = "c3a1f05d7b2e9a4f";
    EXPECT_THROW(RSAKey::parsePublicKey(N, "80000000"), rt::Error);
    // Hex 100000001 cut to 32 bits would be 1, so it must be refused, not wrapped. 80000000 is the
    // first value above what a signed 32-bit exponent holds.
    EXPECT_THROW(RSAKey::parsePublicKey(N, "100000001"), rt::Error);
    EXPECT_THROW(RSAKey::parsePublicKey(N, "-3"), rt::Error);
    EXPECT_EQ(RSAKey::parsePublicKey(N, "7fffffff")->e, 0x7fffffff);
    // Parsing stops at the first character that is no hex digit. Text with no digit at all, as
    // below, gives exponent 0 and a key that cannot encrypt.
    EXPECT_EQ(RSAKey::parsePublicKey(N, "10001xyz")->e, 0x10001);
    auto none = RSAKey::parsePublicKey(N, "zz");
    EXPECT_EQ(none->e, 0);
    EXPECT_FALSE(none->canEncrypt);
    rt::ByteArray src = bah("01"), dst;
    EXPECT_THROW(none->doPublic(BigInteger::nbv(2)), rt::Error);
    EXPECT_THROW(RSAKey(BigInteger::nbv(77), -5), rt::Error);

    // The argument order is the reverse of parsePublicKey: exponent first, then modulus.
    auto pub = Crypto::getRSA("10001", N);
    EXPECT_TRUE(pub->canEncrypt);
    EXPECT_FALSE(pub->canDecrypt);
    EXPECT_EQ(pub->dump(), "N=" + N + "\nE=10001\n");
    EXPECT_EQ(pub->toString(), "rsa");
    // A key small enough to check by hand: n = 187 and phi = 16 * 10 = 160, and 3 * 107 = 321 = 2
    // * 160 + 1, so 6b (107) undoes the exponent 3.
    auto priv = RSAKey::parsePrivateKey("bb", "3", "6b");
    EXPECT_EQ(priv->dump(), "N=bb\nE=3\nD=6b\n");
    EXPECT_EQ(priv->doPrivate2(BigInteger::nbv(4)).intValue(), BigInteger::nbv(4).modPow(BigInteger::nbv(0x6b), BigInteger::nbv(0xbb)).intValue());
    EXPECT_EQ(priv->doPublic(priv->doPrivate2(BigInteger::nbv(9))).intValue(), 9);
    // The same key with its factors, 17 and 11: 107 mod 16 = 11 (b), 107 mod 10 = 7, and the
    // coefficient is 14 (e) because 11 * 14 = 154 = 9 * 17 + 1.
    auto full = RSAKey::parsePrivateKey("bb", "3", "6b", "11", "b", "b", "7", "e");
    EXPECT_EQ(full->dump(), "N=bb\nE=3\nD=6b\nP=11\nQ=b\nDMP1=b\nDMQ1=7\nIQMP=e\n");
    // Both private forms agree (187 = 17 * 11, d = 107).
    for (int x = 2; x < 30; ++x)
        EXPECT_EQ(full->doPrivate2(BigInteger::nbv(x)).intValue(), priv->doPrivate2(BigInteger::nbv(x)).intValue()) << x;
    full->dispose();
    EXPECT_FALSE(full->d || full->p || full->coeff);
}

// The raw private operation (both halves of the CRT, side by side where the
// processor's fast powers take them) gives OpenSSL's raw RSA result for
// keys OpenSSL made, on the fast and the portable path, with and without
// the factors.
namespace {

// OpenSSL allocates both the number and the hex text, so the text is copied into the string first
// and then each is released with its own function.
std::string keyParam(EVP_PKEY* k, const char* name) {
    BIGNUM* bn = nullptr;
    EVP_PKEY_get_bn_param(k, name, &bn);
    char* h = BN_bn2hex(bn);
    std::string s(h);
    OPENSSL_free(h);
    BN_free(bn);
    return s;
}

}  // namespace

TEST(RSAKey, RawPrivateOperationMatchesOpenSSL) {
    // The blocks repeat from run to run, but the keys below are new each time, so a failure may
    // depend on the key.
    std::mt19937 g(56);
    for (unsigned bits : {1024u, 2048u}) {
        EVP_PKEY* k = EVP_RSA_gen(bits);
        ASSERT_NE(k, nullptr);
        auto ours = RSAKey::parsePrivateKey(
            keyParam(k, OSSL_PKEY_PARAM_RSA_N), keyParam(k, OSSL_PKEY_PARAM_RSA_E), keyParam(k, OSSL_PKEY_PARAM_RSA_D),
            keyParam(k, OSSL_PKEY_PARAM_RSA_FACTOR1), keyParam(k, OSSL_PKEY_PARAM_RSA_FACTOR2),
            keyParam(k, OSSL_PKEY_PARAM_RSA_EXPONENT1), keyParam(k, OSSL_PKEY_PARAM_RSA_EXPONENT2),
            keyParam(k, OSSL_PKEY_PARAM_RSA_COEFFICIENT1));
        auto withoutFactors = RSAKey::parsePrivateKey(keyParam(k, OSSL_PKEY_PARAM_RSA_N), keyParam(k, OSSL_PKEY_PARAM_RSA_E),
                                                      keyParam(k, OSSL_PKEY_PARAM_RSA_D));
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(k, nullptr);
        ASSERT_EQ(EVP_PKEY_decrypt_init(ctx), 1);
        // Without padding, decrypt returns the bare power as a full block with its leading zeros,
        // which is what doPrivate2 is compared with.
        ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING), 1);
        for (int i = 0; i < 6; ++i) {
            // Below the modulus: a leading zero byte; the last two are 0 and 1.
            Bytes block = randomBytes(g, bits / 8);
            block[0] = 0;
            if (i >= 4) {
                std::fill(block.begin(), block.end(), 0);
                block.back() = static_cast<uint8_t>(i - 4);
            }
            Bytes ref(bits / 8);
            // Passed as the room in the buffer and overwritten with the length written.
            size_t len = ref.size();
            ASSERT_EQ(EVP_PKEY_decrypt(ctx, ref.data(), &len, block.data(), block.size()), 1);
            for (bool portable : {false, true}) {
                // A switch for the whole process, not for one key, which is why it is turned on
                // again after each pass.
                cpu::allowExtensions(!portable);
                rt::ByteArray in(block);
                BigInteger x(in, 0, true);
                for (auto* key : {ours.get(), withoutFactors.get()}) {
                    rt::ByteArray out;
                    key->doPrivate2(x).toArray(out);
                    Bytes got = out.bytes();
                    // The number may come out shorter than the block, so zeros are put in front:
                    // for the value 1 and a 1024-bit key, 127 of them. The min keeps the
                    // subtraction from wrapping should the result be longer; the comparison then
                    // fails.
                    got.insert(got.begin(), ref.size() - std::min(ref.size(), got.size()), 0);
                    EXPECT_EQ(hex(got), hex(ref)) << bits << " bits, block " << i << (portable ? " (portable)" : "")
                                                  << (key == ours.get() ? "" : " without factors");
                }
                cpu::allowExtensions(true);
            }
        }
        EVP_PKEY_CTX_free(ctx);
        EVP_PKEY_free(k);
    }
}
