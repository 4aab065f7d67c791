// JPEG decoding with libjpeg; its errors and warnings jump back here instead of ending the
// process.
#include "framework/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Level -1 is a warning about damaged data (a truncated file among them); level 0 and up are
// trace messages, which are ignored.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

// Only plain data lives in this frame and the libjpeg frames that a longjmp skips, so nothing
// with a destructor is jumped over. Returns false with 'message' filled on failure.
bool Decode(const unsigned char* data, unsigned long size, TBitmap* out, char* message) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), size);
    jpeg_read_header(&cinfo, TRUE);
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxJpegPixels) {
        std::snprintf(err.message, sizeof err.message, "Picture too large (%ux%u)",
                      cinfo.image_width, cinfo.image_height);
        longjmp(err.jump, 1);
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *out = TBitmap(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->Row(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
        // libjpeg gives red, green, blue; the bitmap holds blue, green, red.
        for (unsigned x = 0; x < cinfo.output_width; ++x) {
            unsigned char r = row[x * 3];
            row[x * 3] = row[x * 3 + 2];
            row[x * 3 + 2] = r;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
}  // namespace

TBitmap DecodeJpeg(const std::string& data) {
    if (data.empty()) throw EJPEG("JPEG error: empty file");
    TBitmap bitmap;
    char message[JMSG_LENGTH_MAX];
    if (!Decode(reinterpret_cast<const unsigned char*>(data.data()),
                static_cast<unsigned long>(data.size()), &bitmap, message))
        throw EJPEG(std::string("JPEG error: ") + message);
    return bitmap;
}
