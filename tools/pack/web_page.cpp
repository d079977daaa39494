/*
 * Puts a program's bytes into an HTML page and gets them back out. WebPage writes them as base64
 * in a script element whose type browsers do not run, ahead of the runner's script.
 * ProgramBytesOfPage finds that element by the same kBytesStart and kBytesEnd and decodes what
 * lies between. Both directions share kAlphabet, and decoding skips the line breaks that encoding
 * adds.
 */
#include "tools/pack/web_page.h"

#include <array>

namespace corvane::pack {
namespace {

// ProgramBytesOfPage searches for this text byte for byte, so a change to it leaves pages made
// earlier unreadable.
constexpr std::string_view kBytesStart = "<script id=\"corvane-program\" type=\"application/octet-stream\">";
constexpr std::string_view kBytesEnd = "</script>";
// Nothing but the page itself: its inline script, the WebAssembly compiled
// from it, its inline style, and the icons it makes.
constexpr std::string_view kPolicy =
    "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data: "
    "blob:";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lines of base64, so that the page stays readable in an editor.
constexpr std::size_t kLineLength = 76;

std::string Base64(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // A line of 76 characters holds 19 groups of four, which is 57 bytes, so breaks come at i =
    // 57, 114 and so on. As 57 is a multiple of 3, i meets each of them.
    if (i > 0 && i % (kLineLength / 4 * 3) == 0) text += '\n';
    uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    // A last group of one byte ends in "==", one of two bytes in "=": the single byte "A" becomes
    // "QQ==".
    text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return text;
}

// Nothing for a text with other characters than base64's and line breaks.
std::optional<std::string> FromBase64(std::string_view text) {
  std::array<int, 256> values;
  values.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  std::string bytes;
  uint32_t group = 0;
  int bits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') continue;
    if (c == '=') break;
    const int value = values[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(value);
    bits += 6;
    // For "QQ==" the two values of 16 give 12 bits; the upper 8 are 65, "A", and the 4 left over
    // are dropped at the "=". Bits already used stay in group and are masked off.
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

std::string_view RunnerScript(std::string_view runner) {
  const std::size_t lineEnd = runner.find('\n');
  return lineEnd == std::string_view::npos ? std::string_view() : runner.substr(lineEnd + 1);
}

}  // namespace

// Leaves out the two characters that open the comment and the line break that ends it; a runner of
// fewer than two characters makes substr throw.
std::string WebRunnerStamp(std::string_view runner) {
  const std::size_t lineEnd = runner.find('\n');
  return std::string(runner.substr(2, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - 2));
}

std::string WebPage(std::string_view runner, std::string_view programBytes) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  page += kPolicy;
  page += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>Corvane Program</title>\n</head>\n<body>\n";
  page += kBytesStart;
  page += '\n';
  page += Base64(programBytes);
  page += '\n';
  page += kBytesEnd;
  page += "\n<script>\n";
  page += RunnerScript(runner);
  page += "</script>\n</body>\n</html>\n";
  return page;
}

std::optional<std::string> ProgramBytesOfPage(std::string_view page) {
  if (!page.starts_with("<!DOCTYPE html>")) return std::nullopt;
  // The element stands before the runner's script, so the first match is the right one even if
  // that script holds the same text.
  const std::size_t start = page.find(kBytesStart);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t from = start + kBytesStart.size();
  // Base64 has no "<", so the first end tag after the data closes this element.
  const std::size_t end = page.find(kBytesEnd, from);
  if (end == std::string_view::npos) return std::nullopt;
  return FromBase64(page.substr(from, end - from));
}

}  // namespace corvane::pack
