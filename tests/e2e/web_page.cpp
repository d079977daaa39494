/*
 * Drives a page by sending a driver one JSON array per line over a socket and reading one line
 * back for each. The driver is either a shared one, reached through a named socket, or a child
 * process at the other end of a socket pair; driver_ stays null for the shared one, and the
 * destructor goes by that. The page's methods go through Ask, which blocks until the answer is
 * there, so requests and replies stay in step.
 */
#include "tests/e2e/web_page.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace corvane::e2e {
namespace {

std::string Quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string JsonArray(const std::vector<std::string>& words) {
  std::string json = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) json += ',';
    json += Quoted(words[i]);
  }
  return json + "]";
}

// A JSON string as the driver writes it: the escapes it uses, UTF-8 as is.
std::string Unquoted(const std::string& json) {
  // A reply that is not a string, such as a number, comes back as it is.
  if (json.size() < 2 || json.front() != '"') return json;
  std::string text;
  for (std::size_t i = 1; i + 1 < json.size(); ++i) {
    if (json[i] != '\\') {
      text += json[i];
      continue;
    }
    const char escaped = json[++i];
    if (escaped == 'n') text += '\n';
    else if (escaped == 'r') text += '\r';
    else if (escaped == 't') text += '\t';
    else if (escaped == 'u') {
      const unsigned code = std::stoul(json.substr(i + 1, 4), nullptr, 16);
      i += 4;
      if (code < 0x80) text += static_cast<char>(code);
      else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
      }
    } else {
      text += escaped;
    }
  }
  return text;
}

// Each character adds six bits, and a byte leaves as soon as eight are there: T and W are 19 and
// 22, which make 1238 in 12 bits, and 1238 >> 4 is 77, an M. Characters outside the alphabet, such
// as the padding, are skipped.
std::string FromBase64(const std::string& text) {
  std::array<int, 256> values;
  values.fill(-1);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  std::string bytes;
  uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    const int value = values[static_cast<unsigned char>(c)];
    if (value < 0) continue;
    group = (group << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

// The shared browser's driver, where the test run has one: its socket lies
// beside the file of the browser's address (tests/web/browser.js). None
// where it is not there or does not answer.
std::optional<int> SharedDriver() {
  const char* endpointFile = std::getenv("CORVANE_WEB_BROWSER");
  if (endpointFile == nullptr) return std::nullopt;
  const std::string path = std::string(endpointFile) + ".sock";
  sockaddr_un address{};
  // The path must leave room for its closing null, or strcpy would write past sun_path.
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return std::nullopt;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return std::nullopt;
  }
  return socket;
}

}  // namespace

bool CanRunWebPrograms() {
  return std::filesystem::exists(CORVANE_WEB_RUNNER) && std::filesystem::exists(CORVANE_CHROMIUM) &&
         std::filesystem::exists(CORVANE_WEB_DRIVER_FOLDER "/node_modules/puppeteer-core");
}

WebPage::WebPage(const std::string& address, const std::filesystem::path& folder,
                 const std::filesystem::path& errorFile, const std::string& screen) {
  if (const auto shared = SharedDriver()) {
    channel_ = *shared;
    // Creates the file or empties it, so it is there even when the page reports no error.
    std::ofstream{errorFile};
    const std::string open = JsonArray({"open", address, screen, errorFile.string()}) + "\n";
    try {
      if (write(channel_, open.data(), open.size()) != static_cast<ssize_t>(open.size())) {
        throw std::runtime_error("the page's driver has gone");
      }
      Ask({});
    } catch (...) {
      // The destructor does not run when the constructor throws, so the socket is closed here.
      close(channel_);
      throw;
    }
    return;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
  channel_ = ends[0];
  const auto profile = folder / "browser-profile";
  std::filesystem::create_directories(profile);
  std::vector<std::string> command{FindOnPath("node").value_or("/usr/bin/node").string(),
                                   CORVANE_WEB_DRIVER_FOLDER "/drive_page.js", address, CORVANE_CHROMIUM,
                                   profile.string()};
  if (!screen.empty()) command.push_back(screen);
  driver_ = std::make_unique<ChildProcess>(command, CleanEnvironment({}), errorFile, ends[1], folder);
  // Were this end left open here, a read in Ask would not see the connection end when the driver
  // dies, and would wait for ever.
  close(ends[1]);
  // This driver got the address on its command line, so only the answer is left to read.
  Ask({});
}

WebPage::~WebPage() {
  // The shared driver closes the page, its last errors written, and then the
  // connection.
  if (!driver_) {
    // Closes only the sending side: the driver can see that no more requests come, while what it
    // still sends is read until it closes too or ten seconds pass without a byte.
    shutdown(channel_, SHUT_WR);
    pollfd closed{channel_, POLLIN, 0};
    char buffer[4096];
    while (poll(&closed, 1, 10000) > 0 && read(channel_, buffer, sizeof buffer) > 0) {
    }
  }
  // Closed before the wait, so that a driver of our own finds its connection ended while it still
  // has ten seconds to exit.
  close(channel_);
  if (driver_ && !driver_->WaitForExit(std::chrono::seconds(10))) driver_->Stop();
}

// An empty request reads only the answer to what the driver has already
// been asked: the page opened.
std::string WebPage::Ask(const std::vector<std::string>& request) {
  if (!request.empty()) {
    const std::string line = JsonArray(request) + "\n";
    if (write(channel_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      throw std::runtime_error("the page's driver has gone");
    }
  }
  std::size_t end;
  // Searched before any read, since one read may bring less than a line or run past its end; what
  // follows the newline stays for the next call.
  while ((end = pending_.find('\n')) == std::string::npos) {
    char buffer[65536];
    const ssize_t got = read(channel_, buffer, sizeof buffer);
    if (got <= 0) throw std::runtime_error("the page's driver has gone");
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
  std::string reply = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  if (reply.starts_with("fail")) {
    throw std::runtime_error("in the page, " + (request.empty() ? std::string("open") : request[0]) + ": " + reply);
  }
  // Drops the first three characters unread; a reply of three or fewer gives an empty string.
  return reply.size() > 3 ? reply.substr(3) : "";
}

void WebPage::WaitForBox(const std::string& title) { Ask({"box", title}); }

void WebPage::PressKeys(const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  std::vector<std::string> request{"keys"};
  request.insert(request.end(), keys.begin(), keys.end());
  Ask(request);
}

void WebPage::Type(const std::string& text) {
  if (!text.empty()) Ask({"type", text});
}

void WebPage::WaitForCaption(const std::string& caption) { Ask({"caption", caption}); }

std::string WebPage::Title() { return Unquoted(Ask({"title"})); }

Screenshot WebPage::CaptureClient() {
  const std::string reply = Ask({"client"});
  Screenshot shot;
  // Width, height and base64 pixels are parted by spaces: with a width of 2 and a height of 1 the
  // spaces are at 1 and 3, so the height is the one character at 2.
  std::size_t first = reply.find(' '), second = reply.find(' ', first + 1);
  shot.width = std::stoi(reply.substr(0, first));
  shot.height = std::stoi(reply.substr(first + 1, second - first - 1));
  const std::string rgb = FromBase64(reply.substr(second + 1));
  // Three bytes make one 0xRRGGBB value; without the unsigned casts a byte from 0x80 up could turn
  // negative and set the higher bits too.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    shot.pixels.push_back(static_cast<uint32_t>(static_cast<unsigned char>(rgb[i])) << 16 |
                          static_cast<uint32_t>(static_cast<unsigned char>(rgb[i + 1])) << 8 |
                          static_cast<unsigned char>(rgb[i + 2]));
  }
  return shot;
}

// The status may come as a number or as a string; stoi throws when it holds no number.
int WebPage::Close() { return std::stoi(Unquoted(Ask({"close"}))); }

int WebPage::WaitForExit() { return std::stoi(Unquoted(Ask({"exit"}))); }

std::string WebPage::Text(const std::string& selector) { return Unquoted(Ask({"text", selector})); }

std::string WebPage::Requests() { return Ask({"requests"}); }

void WebPage::Tap(const std::string& button) { Ask({"tap", button}); }

bool WebPage::Click(const std::string& button) { return Ask({"click", button}) == "true"; }

void WebPage::ClickOn(const std::string& selector) { Ask({"clickOn", selector}); }

std::string WebPage::Accessible(const std::string& selector) { return Ask({"accessible", selector}); }

std::string WebPage::Rect(const std::string& selector) { return Ask({"rect", selector}); }

std::string WebPage::Evaluate(const std::string& expression) { return Ask({"eval", expression}); }

}  // namespace corvane::e2e
