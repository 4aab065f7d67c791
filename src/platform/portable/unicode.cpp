// Search folding from the project's own table of the basic plane (make_fold_table.py).
#include "platform/unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/utf8.h"

namespace platform {
namespace {
struct TFold {
    std::uint16_t from, to;  // to = 0: the character is dropped
};
constexpr TFold kFolds[] = {
#include "fold_table.inc"
};
}  // namespace

namespace detail {
void AppendFoldedRun(std::string& out, std::string_view run) {
    for (std::size_t i = 0; i < run.size();) {
        const std::size_t len = utf8::SequenceLength(run, i);
        const std::uint32_t cp = utf8::Decode(run, i, len);
        const TFold* f = std::lower_bound(std::begin(kFolds), std::end(kFolds), cp,
                                          [](const TFold& e, std::uint32_t v) { return e.from < v; });
        if (f != std::end(kFolds) && f->from == cp) {
            if (f->to != 0) utf8::Append(out, f->to);
        } else {
            out.append(run, i, len);
        }
        i += len;
    }
}
}  // namespace detail

}  // namespace platform
