/*
 * Builds small zip archives with ZipWriter, damages some of them, and checks what the reader
 * unpacks and the exact error text it gives. The fixture writes an archive into a temporary folder
 * and unpacks it below out/data; directory tests call readCentralDirectory on the bytes, name
 * tests need no archive, and the size limit is measured with a sink in memory. Damage is placed at
 * offsets counted from the end record, which is the last 22 bytes of an archive without a comment.
 * The fixture's error string is shared by the calls of a test, so it is checked before the next
 * call.
 */
#include "launcher/install/zip_reader.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include "launcher/install/utf8_path.h"
#include "support/temp_dir.h"
#include "support/zip_memory_sink.h"
#include "tools/zip_writer/zip_writer.h"

namespace tn {
namespace {

namespace fs = std::filesystem;
using tools::ZipItem;
using tools::ZipWriter;

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Method 8 is deflate and 0 is stored. Tests that need a false header change flags, sizes or
// offsets on the returned item before adding it.
ZipItem item(const std::string& name, const std::string& data, uint16_t method = 8) {
    ZipItem it;
    it.name = name;
    it.data = bytesOf(data);
    it.method = method;
    return it;
}

// The native spelling of dest joined with a relative name, as the reader reports it.
std::string joined(const std::string& dest, const std::string& rel) {
    return utf8Text((fsPath(dest) / fsPath(rel)).make_preferred());
}

// Google Test makes a new fixture for each test, so each starts with a fresh folder. tmp must stay
// declared before zip and dest, whose initialisers call it. dest is not created here, so tests can
// see whether the reader makes it; an entry that climbs out by one level would land in out, where
// it can be looked for.
struct ZipReaderTest : ::testing::Test {
    test::TempDir tmp;
    std::string zip = tmp.file("game.jar");
    std::string dest = tmp.file("out/data");
    std::string error;

    // The result is that of the extraction alone; a failed write is reported by the EXPECT, and
    // the extraction still runs.
    bool extract(const ZipWriter& w) {
        EXPECT_TRUE(w.write(zip));
        return extractArchive(zip, dest, error);
    }
    bool extractRaw(const std::vector<uint8_t>& bytes) {
        test::writeBytes(zip, std::string(bytes.begin(), bytes.end()));
        return extractArchive(zip, dest, error);
    }
    // An empty rel asks about the destination folder itself.
    bool exists(const std::string& rel) { return fs::exists(fsPath(dest) / fsPath(rel)); }
    std::string content(const std::string& rel) { return test::readBytes(dest + "/" + rel); }
};

TEST_F(ZipReaderTest, UnpacksStoredDeflatedFoldersAndBackslashNames) {
    ZipWriter w;
    w.add(item("RP1", std::string(5000, 'x') + "end"));
    w.add(item("RP2", "stored bytes", 0));
    w.add(item("meta/", "", 0));
    w.add(item("meta/MANIFEST.MF", "Manifest-Version: 1.0\n"));
    w.add(item("sub\\deep\\file.bin", "via backslashes"));
    w.add(item("./dot//twice", "ok"));
    // A deflated entry without data must still leave a file, so existence and content are both
    // checked.
    w.add(item("empty", "", 8));
    ASSERT_TRUE(extract(w)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(content("RP1"), std::string(5000, 'x') + "end");
    EXPECT_EQ(content("RP2"), "stored bytes");
    EXPECT_TRUE(fs::is_directory(fsPath(dest + "/meta")));
    EXPECT_EQ(content("meta/MANIFEST.MF"), "Manifest-Version: 1.0\n");
    EXPECT_EQ(content("sub/deep/file.bin"), "via backslashes");
    EXPECT_EQ(content("dot/twice"), "ok");
    EXPECT_TRUE(exists("empty"));
    EXPECT_EQ(content("empty"), "");
}

TEST_F(ZipReaderTest, OverwritesExistingFilesAndListsEntries) {
    ZipWriter w;
    w.add(item("RP1", "new"));
    w.add(item("b/c", "12345", 0));
    ASSERT_TRUE(w.write(zip));
    fs::create_directories(fsPath(dest));
    // At 20 bytes the old file is longer than the new 3, so a write that did not truncate would
    // leave a tail behind "new".
    test::writeBytes(dest + "/RP1", "old contents, longer");
    ASSERT_TRUE(extractArchive(zip, dest, error)) << error;
    EXPECT_EQ(content("RP1"), "new");

    std::vector<ZipEntry> entries;
    ASSERT_TRUE(listArchiveEntries(zip, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "RP1");
    EXPECT_EQ(entries[0].method, 8);
    EXPECT_EQ(entries[0].uncompressedSize, 3u);
    EXPECT_EQ(entries[1].name, "b/c");
    EXPECT_EQ(entries[1].method, 0);
    EXPECT_EQ(entries[1].compressedSize, 5u);
    EXPECT_GT(entries[1].localHeaderOffset, 0u);
}

TEST_F(ZipReaderTest, FileLevelFailures) {
    EXPECT_FALSE(extractArchive(tmp.file("missing.jar"), dest, error));
    EXPECT_EQ(error, "could not open " + tmp.file("missing.jar"));

    test::writeBytes(zip, "");
    EXPECT_FALSE(extractArchive(zip, dest, error));
    EXPECT_EQ(error, zip + " is empty");

    // readArchiveFile is called directly here so that the buffer can be checked: one byte over the
    // limit must leave it empty.
    std::vector<uint8_t> buffer;
    fs::resize_file(fsPath(zip), kMaxArchiveBytes + 1);  // sparse: nothing is written
    EXPECT_FALSE(readArchiveFile(zip, buffer, error));
    EXPECT_EQ(error, zip + " is implausibly large for this reader");
    EXPECT_TRUE(buffer.empty());
}

// The destination shows the difference between the two outcomes: a refused file must not create
// it, while an archive with no entries does.
TEST_F(ZipReaderTest, EndRecordSearch) {
    // 21 bytes can't hold an end record; 22 bytes of empty end record are an empty archive.
    std::vector<uint8_t> empty = ZipWriter().build();
    ASSERT_EQ(empty.size(), 22u);
    EXPECT_FALSE(extractRaw(std::vector<uint8_t>(empty.begin(), empty.end() - 1)));
    EXPECT_EQ(error, "not a zip archive (no end-of-central-directory record)");
    EXPECT_FALSE(exists(""));
    ASSERT_TRUE(extractRaw(empty)) << error;
    EXPECT_TRUE(fs::is_directory(fsPath(dest)));

    // The comment may be up to 65,535 bytes long, not one more.
    for (size_t comment : {size_t{65535}, size_t{65536}}) {
        // The comment's length field has 16 bits, so the end record can start at most 22 + 65,535
        // = 65,557 bytes before the end of the file. With 65,536 spaces it starts one byte
        // earlier, and the search must not find it.
        ZipWriter w;
        w.add(item("RP1", "one"));
        w.setComment(std::vector<uint8_t>(comment, ' '));
        std::vector<ZipEntry> entries;
        bool ok = readCentralDirectory(w.build(), entries, error);
        EXPECT_EQ(ok, comment == 65535) << comment;
        if (ok)
            EXPECT_EQ(entries.size(), 1u);
        else
            EXPECT_EQ(error, "not a zip archive (no end-of-central-directory record)");
    }
}

TEST_F(ZipReaderTest, LastEndRecordWins) {
    ZipWriter w;
    w.add(item("first", "1"));
    w.add(item("second", "2"));
    // Built before the comment is set, so that its last 22 bytes are the end record. The copied
    // directory offset stays right, since the comment comes after the directory and moves nothing.
    std::vector<uint8_t> plain = w.build();
    // A second end record, counting one entry, as the last 22 bytes of the comment.
    std::vector<uint8_t> second(plain.end() - 22, plain.end());
    // Bytes 8 and 10 are the low bytes of the two entry counts, for this disk and in total. The
    // directory still holds two records, so reading just "first" proves that the count came from
    // the later end record.
    second[8] = second[10] = 1;
    w.setComment(second);
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(readCentralDirectory(w.build(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "first");
}

TEST_F(ZipReaderTest, DirectoryDamage) {
    ZipWriter w;
    w.add(item("RP1", "data"));
    const std::vector<uint8_t> good = w.build();
    // Without a comment the end record starts 22 bytes before the end. Its bytes 16 and 17 are the
    // low half of the directory's offset, enough for an archive below 64 KiB.
    const size_t end = good.size() - 22;
    const size_t central = good[end + 16] | (good[end + 17] << 8);
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // In the end record, 10 is the total entry count, 12 the directory's size and 16 its offset;
    // in a central record, 28 is the name's length. Values are little-endian: {0xff, 0xff, 0, 0}
    // is 65,535, far beyond this archive, and {2, 0} claims two entries where there is one record.
    const Case cases[] = {
        {"offset beyond the file", end + 16, {0xff, 0xff, 0, 0}, "the zip's central directory is outside the file"},
        {"size beyond the file", end + 12, {0xff, 0xff, 0, 0}, "the zip's central directory is outside the file"},
        {"bad record signature", central, {0x50, 0x4b, 9, 9}, "the zip's central directory is malformed"},
        {"more entries than records", end + 10, {2, 0}, "the zip's central directory is malformed"},
        {"name past the end", central + 28, {0xff, 0xff}, "the zip's central directory is truncated"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(c.at));
        std::vector<ZipEntry> entries;
        EXPECT_FALSE(readCentralDirectory(b, entries, error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
    // Offset and size at 4 GiB - 1 must not wrap around.
    std::vector<uint8_t> b = good;
    // Bytes 12 to 15 are the size and 16 to 19 the offset; the sum of the two needs 33 bits.
    for (size_t i = 12; i < 20; ++i) b[end + i] = 0xff;
    std::vector<ZipEntry> entries;
    EXPECT_FALSE(readCentralDirectory(b, entries, error));
    EXPECT_EQ(error, "the zip's central directory is outside the file");
}

TEST(ZipNames, SafeAndUnsafe) {
    // Near misses that too wide a check would refuse: ".." as part of a longer element, device
    // names with something added, and COM0 or COM10. The bytes C2 B9 are a superscript one in
    // UTF-8, which makes a device name only without the x after it.
    for (const char* name : {"RP1", "a/b/c", "a/./b", "a//b", "./x", "dir/", "x..y", "..a", "a\\b", "é/ü", "CONSOLE",
                             "COM0", "COM10", "LPT", "nul_x/x", "xcon", "a.b.c", "com1x.txt", "COM\xC2\xB9x"})
        EXPECT_TRUE(isSafeEntryName(name)) << name;
    for (const char* name : {"", "/etc/passwd", "\\windows\\x", "C:x", "c:\\x", "..", "../x", "a/../b", "a\\..\\b",
                             "a/..", "...", "a/.. /b", ". ."})
        EXPECT_FALSE(isSafeEntryName(name)) << name;
    // Names Windows reads as something else: devices in any element, with an
    // extension and in any case; trailing dots and spaces; streams and drives.
    for (const char* name :
         {"CON",   "con.txt", "a/Nul",       "PRN/x",           "aux.tar.gz", "COM1",       "com9.log",
          "LPT1",  "lpt5/x",  "COM\xC2\xB9", "lpt\xC2\xB3.txt", "CONIN$",     "conout$.x",  "NUL .txt",
          "name.", "dir./x",  "name ",       "dir /x",          "a:b",        "RP1:stream", "x/y:z"})
        EXPECT_FALSE(isSafeEntryName(name)) << name;
    // The length is given by hand because the literal alone would end at the NUL and test "RP1",
    // which is accepted.
    EXPECT_FALSE(isSafeEntryName(std::string("RP1\0.exe", 8)));
}

// Backslashes become slashes, "." and empty elements go, and ASCII letters turn small. Letters
// beyond ASCII keep their case, so "É/X" gives "É/x".
TEST(ZipNames, FoldedNamesCompareAsWindowsDoes) {
    EXPECT_EQ(foldedEntryName("Data\\RP1"), "data/rp1");
    EXPECT_EQ(foldedEntryName("./data//./Rp1"), "data/rp1");
    EXPECT_EQ(foldedEntryName("É/X"), "É/x");
}

// Puts one bad entry between two good ones. Entries are unpacked in order, and the first failure
// ends the run without undoing what came before it.
TEST_F(ZipReaderTest, EntryFailuresStopAndKeepEarlierEntries) {
    struct Case {
        ZipItem bad;
        std::string message;
    };
    ZipItem encrypted = item("RP2", "secret");
    encrypted.flags = 1;
    ZipItem storedMismatch = item("RP2", "0123456789", 0);
    // A stored entry is its own data, so both sizes must agree; here they are 10 and 4.
    storedMismatch.uncompressedSize = 4;  // the data would fit
    ZipItem truncated = item("RP2", std::string(3000, 'q') + "tail");
    std::vector<uint8_t> full = tools::deflateRaw(truncated.data);
    // Half of a valid stream, so inflating runs out of input before the stream ends.
    truncated.rawPayload = std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(full.size() / 2));
    ZipItem longer = item("RP2", "some text that deflates");
    // One byte more than the stream yields, and one less in the next item: the stream must end
    // exactly at the stated size.
    longer.uncompressedSize = static_cast<uint32_t>(longer.data.size() + 1);
    ZipItem shorter = item("RP2", "some text that deflates");
    shorter.uncompressedSize = static_cast<uint32_t>(shorter.data.size() - 1);
    ZipItem huge = item("RP2", "tiny");
    huge.uncompressedSize = 0xffffffffu;
    ZipItem ratio = item("RP2", "tiny");  // more than any stream of this length can produce
    // Deflate expands by at most 1,032 to 1. A stream of 6 bytes, say, would get a stated size of
    // 6 * 1032 + 1 = 6,193, one byte past its reach.
    ratio.uncompressedSize = static_cast<uint32_t>(tools::deflateRaw(ratio.data).size() * 1032 + 1);
    ZipItem method12 = item("RP2", "bzip2?", 12);
    ZipItem noLocal = item("RP2", "x");
    // Offset 5 lies inside RP1's local header, where no signature begins.
    noLocal.localHeaderOffset = 5;
    ZipItem pastEnd = item("RP2", "x", 0);
    // Both sizes are raised together, or the entry would be refused for disagreeing sizes as
    // storedMismatch is.
    pastEnd.compressedSize = pastEnd.uncompressedSize = 100000;
    ZipItem otherLocalName = item("RP2", "x");
    otherLocalName.localName = "RP2.exe";

    // For the name with a NUL, the lengths 8 and 69 are given by hand so that neither string ends
    // at that byte.
    const Case cases[] = {
        {item("../evil", "x"), "the archive contains an unsafe path: '../evil' (a '..' leaves the folder)"},
        {item("\\evil", "x"), "the archive contains an unsafe path: '\\evil' (it starts at the root of the drive)"},
        {encrypted, "entry 'RP2' is encrypted"},
        {storedMismatch, "entry 'RP2' is stored but its sizes disagree"},
        {truncated, "entry 'RP2' did not decompress cleanly"},
        {longer, "entry 'RP2' did not decompress cleanly"},
        {shorter, "entry 'RP2' did not decompress cleanly"},
        {huge, "entry 'RP2' did not decompress cleanly"},
        {ratio, "entry 'RP2' did not decompress cleanly"},
        {method12, "entry 'RP2' uses compression method 12, which this reader does not implement"},
        {noLocal, "entry 'RP2' has no local header"},
        {pastEnd, "entry 'RP2' runs past the end of the file"},
        {item("COM1", "to the serial port"),
         "the archive contains an unsafe path: 'COM1' ('COM1' is a device on Windows)"},
        {item("sub/nul.txt", "x"),
         "the archive contains an unsafe path: 'sub/nul.txt' ('nul.txt' is a device on Windows)"},
        {item("RP2.", "x"),
         "the archive contains an unsafe path: 'RP2.' (Windows drops the trailing dot or space of 'RP2.')"},
        {item("RP2:stream", "x"),
         "the archive contains an unsafe path: 'RP2:stream' (a colon names a drive or a stream)"},
        {item("RP2/. ./x", "x"), "the archive contains an unsafe path: 'RP2/. ./x' (Windows reads '. .' as '..')"},
        {item(std::string("RP2\0.exe", 8), "x"),
         std::string("the archive contains an unsafe path: 'RP2\0.exe' (it holds a NUL byte)", 69)},
        {otherLocalName, "the archive contains an unsafe path: 'RP2' (its local header names it differently)"},
    };
    for (const Case& c : cases) {
        // Without this, RP1 from the case before would satisfy the check below. Removing out, the
        // parent of dest, also clears whatever "../evil" could have made.
        fs::remove_all(fsPath(tmp.file("out")));
        ZipWriter w;
        w.add(item("RP1", "first"));
        w.add(c.bad);
        w.add(item("RP3", "never reached"));
        EXPECT_FALSE(extract(w)) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(content("RP1"), "first") << c.message;
        EXPECT_FALSE(exists("RP2")) << c.message;
        EXPECT_FALSE(exists("RP3")) << c.message;
        EXPECT_FALSE(fs::exists(fsPath(tmp.file("out/evil")))) << c.message;
        // Listing the folder catches leftovers under names not asked for above, such as "COM1" or
        // a temporary file.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fsPath(dest)))
            names.push_back(utf8Text(entry.path().filename()));
        EXPECT_EQ(names, std::vector<std::string>{"RP1"}) << c.message;
    }
}

// Names with bytes from 0x80 up (UTF-8), and names that one file system or
// another takes for the same file: each entry is written, a later one
// replacing the earlier file.
TEST_F(ZipReaderTest, WritesEveryNameLaterEntriesWinning) {
    // Whether case is ignored depends on the file system in use and not just on the platform, so
    // it is tried out: Probe is written and probe is looked for.
    const bool folds = [&] {
        fs::create_directories(fsPath(dest));
        test::writeBytes(dest + "/Probe", "x");
        const bool folded = exists("probe");
        fs::remove_all(fsPath(dest));
        return folded;
    }();
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::pair<std::string, std::string>> expected;  // on a case-sensitive file system
        std::vector<std::pair<std::string, std::string>> folded;    // where case is ignored
    };
    // With a.class and A.class, a case-sensitive file system ends up with two files; elsewhere
    // there is one, holding the later "upper". ".//rp1" is first reduced to rp1 and then meets RP1
    // in the same way.
    const Case cases[] = {
        {{{"données/résumé.txt", "accents"}, {"日本", "CJK"}},
         {{"données/résumé.txt", "accents"}, {"日本", "CJK"}},
         {{"données/résumé.txt", "accents"}, {"日本", "CJK"}}},
        {{{"RP1", "first"}, {"RP1", "second"}}, {{"RP1", "second"}}, {{"RP1", "second"}}},
        {{{"a.class", "lower"}, {"A.class", "upper"}},
         {{"a.class", "lower"}, {"A.class", "upper"}},
         {{"a.class", "upper"}}},
        {{{"RP1", "first"}, {".//rp1", "second"}}, {{"RP1", "first"}, {"rp1", "second"}}, {{"RP1", "second"}}},
    };
    for (const Case& c : cases) {
        fs::remove_all(fsPath(tmp.file("out")));
        ZipWriter w;
        for (const auto& [name, data] : c.entries) w.add(item(name, data));
        ASSERT_TRUE(extract(w)) << error;
        const auto& want = folds ? c.folded : c.expected;
        size_t files = 0;
        // The walk also meets folders such as "données"; adding the bool counts files alone.
        for (const auto& entry : fs::recursive_directory_iterator(fsPath(dest))) files += entry.is_regular_file();
        EXPECT_EQ(files, want.size()) << c.entries[0].first;
        for (const auto& [name, data] : want) EXPECT_EQ(content(name), data) << name;
    }
}

TEST_F(ZipReaderTest, WrongChecksumGoesUnnoticed) {
    ZipWriter w;
    w.add(item("RP1", "payload"));
    std::vector<uint8_t> b = w.build();
    // The first local header starts at offset 0. XOR with 0xff changes the byte whatever it was,
    // so the stored checksum cannot match the payload.
    b[14] ^= 0xff;  // CRC-32 in the local header
    const size_t end = b.size() - 22;
    // The CRC is at 16 in a central record. With both copies wrong the extraction still succeeds,
    // as it does not depend on the checksum.
    b[(b[end + 16] | (b[end + 17] << 8)) + 16] ^= 0xff;  // and in the central directory
    ASSERT_TRUE(extractRaw(b)) << error;
    EXPECT_EQ(content("RP1"), "payload");
}

TEST_F(ZipReaderTest, FolderFailuresNameThePath) {
    fs::create_directories(fsPath(dest));
    test::writeBytes(dest + "/blocker", "a file where a folder should go");
    ZipWriter w;
    w.add(item("blocker/inside", "x"));
    EXPECT_FALSE(extract(w));
    // rfind at position 0 tests for a prefix; the text after the colon is left open. The path
    // named is the folder that could not be made, not the entry inside it.
    EXPECT_EQ(error.rfind("could not create " + joined(dest, "blocker") + ": ", 0), 0u) << error;

    ZipWriter folderOnly;
    folderOnly.add(item("blocker/", "", 0));
    EXPECT_FALSE(extract(folderOnly));
    EXPECT_EQ(error.rfind("could not create " + joined(dest, "blocker/") + ": ", 0), 0u) << error;

    // A folder stands where the file should go, so here it is the writing that fails and not the
    // making of a folder.
    fs::create_directories(fsPath(dest + "/taken"));
    ZipWriter onFolder;
    onFolder.add(item("taken", "x"));
    EXPECT_FALSE(extract(onFolder));
    EXPECT_EQ(error, "could not write " + joined(dest, "taken"));

    test::writeBytes(tmp.file("file"), "x");
    // Reuses the archive of the last extract; its entries do not matter, since a destination below
    // a plain file cannot be made.
    EXPECT_FALSE(extractArchive(zip, tmp.file("file/sub"), error));
    EXPECT_EQ(error.rfind("could not create " + tmp.file("file/sub") + ": ", 0), 0u) << error;
}

TEST_F(ZipReaderTest, OverlappingEntriesAreRefusedBeforeAnythingIsWritten) {
    ZipWriter sameHeader;
    sameHeader.add(item("RP1", "shared data"));
    ZipItem again = item("RP2", "shared data");
    again.localHeaderOffset = 0;  // RP1's local header
    sameHeader.add(again);
    // The shared local header names RP1, not RP2, which would be refused with another message. The
    // text expected here shows that overlaps are checked first.
    EXPECT_FALSE(extract(sameHeader));
    EXPECT_EQ(error, "entry 'RP2' overlaps entry 'RP1'");
    EXPECT_FALSE(exists("RP1"));

    // The first entry's stated size reaches into the second one's header.
    ZipWriter inside;
    ZipItem wide = item("RP1", "abcd", 0);
    // The real data is 4 bytes, so 20 reach 16 bytes further. Both sizes agree, which keeps the
    // check on stored entries out of the way.
    wide.compressedSize = wide.uncompressedSize = 20;
    inside.add(wide);
    inside.add(item("RP2", "efgh", 0));
    EXPECT_FALSE(extract(inside));
    EXPECT_EQ(error, "entry 'RP2' overlaps entry 'RP1'");
    EXPECT_FALSE(exists("RP1"));
}

// Raw DEFLATE of size zero bytes, made in slices.
std::vector<uint8_t> deflatedZeros(uint64_t size) {
    // Negative window bits ask for raw deflate without a zlib header, the form that zip entries
    // hold.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    const std::vector<uint8_t> zeros(1 << 20, 0);
    std::vector<uint8_t> out, chunk(1 << 16);
    // The same 1 MiB of zeros is fed again and again: 2.5 MiB go in as 1, 1 and 0.5, the last with
    // Z_FINISH. The exit is at the end of the body, so a size of 0 also gets its finishing call.
    for (uint64_t left = size;;) {
        const uint64_t slice = left < zeros.size() ? left : zeros.size();
        left -= slice;
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(slice);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        // A full chunk means that more output may be waiting. Once deflate leaves room it has
        // taken the whole slice, and next_in can be set anew.
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            rc = deflate(&z, flush);
            out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) {
            EXPECT_EQ(rc, Z_STREAM_END);
            break;
        }
    }
    deflateEnd(&z);
    return out;
}

TEST(ZipLimits, AnArchiveWritesAtMostOneGibibyte) {
    ZipItem half;
    half.data = {};
    // The payload is given ready compressed while data stays empty, so the size has to be stated
    // by hand. Two such entries come to exactly kMaxExtractedBytes, which is still allowed.
    half.rawPayload = deflatedZeros(kMaxEntryBytes);
    half.uncompressedSize = static_cast<uint32_t>(kMaxEntryBytes);
    ZipWriter exactly;
    half.name = "a";
    exactly.add(half);
    half.name = "b";
    exactly.add(half);
    test::MemorySink sink;
    std::string error;
    EXPECT_TRUE(extractArchiveBytes(exactly.build(), sink, error)) << error;
    EXPECT_EQ(sink.total, kMaxExtractedBytes);

    ZipWriter over = exactly;
    over.add(item("c", "one byte too many"));
    // The same sink is used again and its total must not change, so the archive is refused before
    // "a" or "b" is written a second time.
    EXPECT_FALSE(extractArchiveBytes(over.build(), sink, error));
    EXPECT_EQ(error, "the archive is too large to install");
    EXPECT_EQ(sink.total, kMaxExtractedBytes);
    ASSERT_EQ(sink.written.size(), 2u);
}

}  // namespace
}  // namespace tn
