// Pictures: JPEG decoding of good and damaged files, format registry, loading failures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/Jpeg.h"
#include "platform/platform.h"
#include "TestEnv.h"

namespace {
// The fixture folder as the backend names it (a drive path under Wine).
std::string Fixture(const std::string& name) {
    std::string path = std::string(QUORVEL_FIXTURES) + "/jpeg/" + name;
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
    path = "Z:" + path;
#endif
    return path;
}

std::string Bytes(const std::string& name) {
    std::string data;
    EXPECT_TRUE(platform::ReadWholeFile(Fixture(name), data)) << name;
    return data;
}

// JPEG is lossy: a colour is right when each channel is within a few steps.
void ExpectNear(TColor got, TColor want, const std::string& where) {
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((want >> shift) & 255), 6)
            << where << " channel at bit " << shift;
}

struct GoodCase { const char* file; int width, height; int x, y; TColor color; };

TEST(DecodeJpeg, DecodesSizesAndColours) {
    const GoodCase cases[] = {
        {"halves.jpg", 60, 20, 5, 10, clRed},
        {"halves.jpg", 60, 20, 55, 10, clBlue},
        {"green.jpg", 40, 20, 39, 19, RGBColor(0, 160, 0)},
        {"gray.jpg", 8, 8, 3, 3, RGBColor(128, 128, 128)},       // grey becomes grey RGB
        {"progressive.jpg", 60, 20, 55, 2, clBlue},
    };
    for (const auto& c : cases) {
        TBitmap b = DecodeJpeg(Bytes(c.file));
        EXPECT_EQ(b.Width(), c.width) << c.file;
        EXPECT_EQ(b.Height(), c.height) << c.file;
        ExpectNear(b.Pixel(c.x, c.y), c.color, c.file);
    }
}

TEST(DecodeJpeg, RowsArePaddedLikeADeviceIndependentBitmap) {
    TBitmap b = DecodeJpeg(Bytes("gray.jpg"));  // 8 pixels: 24 bytes, already aligned
    EXPECT_EQ(b.Stride(), 24);
    TBitmap odd(5, 2);
    EXPECT_EQ(odd.Stride(), 16);
}

TEST(DecodeJpeg, DamagedDataFailsWithAnError) {
    std::string good = Bytes("halves.jpg");
    const struct { const char* name; std::string data; } cases[] = {
        {"empty", ""},
        {"start marker only", "\xFF\xD8"},
        {"text", Bytes("notjpeg.jpg")},
        {"truncated in the scan", Bytes("truncated.jpg")},
        {"cut after the headers", good.substr(0, good.find("\xFF\xDA") + 4)},
        {"damaged scan data", Bytes("corrupt.jpg")},
        {"header claims 20 megapixels", Bytes("huge.jpg")},
    };
    for (const auto& c : cases) EXPECT_THROW(DecodeJpeg(c.data), EJPEG) << c.name;
}

TEST(DecodeJpeg, ErrorNamesTheCause) {
    try {
        DecodeJpeg(Bytes("huge.jpg"));
        FAIL() << "no error";
    } catch (const EJPEG& e) {
        EXPECT_EQ(e.Message, "JPEG error: Picture too large (5000x4000)");
    }
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { TPicture::RegisterFileFormat("jpg", "JPEG Image", DecodeJpeg); }
    void TearDown() override { TPicture::UnregisterFileFormat("jpg"); }
};

TEST_F(PictureTest, RegistryKnowsTheFormatByExtensionInAnyCase) {
    EXPECT_EQ(TPicture::FileFormatDescription("jpg"), "JPEG Image");
    EXPECT_EQ(TPicture::FileFormatDescription("JPG"), "JPEG Image");
    EXPECT_EQ(TPicture::FileFormatDescription("png"), "");
}

TEST_F(PictureTest, LoadsARegisteredFormatAndReportsTheChange) {
    TPicture p;
    int changes = 0;
    p.OnChange = [&] { ++changes; };
    p.LoadFromFile(Fixture("green.jpg"));
    EXPECT_EQ(p.Width(), 40);
    EXPECT_EQ(changes, 1);
}

TEST_F(PictureTest, FailedLoadRaisesAndKeepsThePicture) {
    std::string dir = testenv::TempDir();
    std::string upper = testenv::Join(dir, "GREEN.JPG");
    testenv::WriteFile(upper, Bytes("green.jpg"));
    std::string png = testenv::Join(dir, "green.png");
    testenv::WriteFile(png, Bytes("green.jpg"));
    std::string noExt = testenv::Join(dir, "green");
    testenv::WriteFile(noExt, Bytes("green.jpg"));

    TPicture p;
    p.LoadFromFile(upper);  // the extension matches in any case
    ASSERT_EQ(p.Width(), 40);
    int changes = 0;
    p.OnChange = [&] { ++changes; };

    const struct { const char* name; std::string file; const char* error; } cases[] = {
        {"missing file", testenv::Join(dir, "absent.jpg"), "EInOutError"},
        {"unregistered extension", png, "EInvalidGraphic"},
        {"no extension", noExt, "EInvalidGraphic"},
        {"directory named like a picture", testenv::Join(dir, "."), "EInvalidGraphic"},
        {"not a JPEG", Fixture("notjpeg.jpg"), "EJPEG"},
        {"truncated", Fixture("truncated.jpg"), "EJPEG"},
        {"huge", Fixture("huge.jpg"), "EJPEG"},
    };
    for (const auto& c : cases) {
        std::string raised;
        try {
            p.LoadFromFile(c.file);
        } catch (const EJPEG&) {
            raised = "EJPEG";
        } catch (const EInvalidGraphic&) {
            raised = "EInvalidGraphic";
        } catch (const EInOutError&) {
            raised = "EInOutError";
        }
        EXPECT_EQ(raised, c.error) << c.name;
        EXPECT_EQ(p.Width(), 40) << c.name;
    }
    EXPECT_EQ(changes, 0);
}

TEST(PictureResource, MissingResourceRaises) {
    TPicture p;
    EXPECT_THROW(p.LoadFromResource("NO_SUCH_PICTURE"), EInvalidGraphic);
    EXPECT_TRUE(p.Empty());
}
}  // namespace
