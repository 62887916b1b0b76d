#pragma once

#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Reading a written PDF back: its bytes and its compressed streams inflated.

namespace testsupport {

inline std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every stream of the document inflated; streams that are not compressed
// content (or not inflatable) give nothing.
inline std::vector<std::string> InflatedStreams(const std::string& pdf) {
    std::vector<std::string> streams;
    for (std::size_t at = 0; (at = pdf.find("stream\r\n", at)) != std::string::npos;) {
        at += 8;
        const std::size_t end = pdf.find("endstream", at);
        if (end == std::string::npos) break;
        z_stream z{};
        if (inflateInit(&z) != Z_OK) break;
        std::string out;
        char buffer[65536];
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + at));
        z.avail_in = static_cast<uInt>(end - at);
        int status = Z_OK;
        while (status == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = inflate(&z, Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        }
        inflateEnd(&z);
        if (status == Z_STREAM_END) streams.push_back(out);
        at = end;
    }
    return streams;
}

// The page contents of the document, in order: the inflated streams that
// show text (every page of ours has some).
inline std::vector<std::string> PageContents(const std::string& pdf) {
    std::vector<std::string> pages;
    for (std::string& stream : InflatedStreams(pdf))
        if (stream.find("BT\n") != std::string::npos) pages.push_back(std::move(stream));
    return pages;
}

}  // namespace testsupport
