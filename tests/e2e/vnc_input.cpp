// A VNC client that only gives input: it connects to a VNC server's UNIX socket (RFB 3.8,
// no authentication) and sends the pointer motions, buttons and keys its arguments name,
// which the server's virtual pointer and keyboard pass on to the desktop:
//   vnc_input SOCKET move X Y | down B | up B | click B | key CHORD | sleep MS ...
// A chord is key names joined by "+" ("ctrl+c", "m", "Escape"): pressed in order and
// released in reverse. Exits 1 with a word on stderr when the server cannot be reached.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

int server = -1;
std::uint8_t buttons = 0;
std::uint16_t pointerX = 0;
std::uint16_t pointerY = 0;

[[noreturn]] void die(const char *what)
{
    std::fprintf(stderr, "vnc_input: %s\n", what);
    std::exit(1);
}

void readAll(void *data, std::size_t size)
{
    auto *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = read(server, bytes, size);
        if (got <= 0)
            die("the server closed the connection");
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

void writeAll(const std::vector<std::uint8_t> &bytes)
{
    if (write(server, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        die("cannot write to the server");
}

void connectTo(const char *path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof(address.sun_path) - 1);
    server = socket(AF_UNIX, SOCK_STREAM, 0);
    if (server < 0 || connect(server, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
        die("cannot connect to the server's socket");
}

// The version, the security type None, and the server's description, which is skipped.
void handshake()
{
    char version[12];
    readAll(version, sizeof(version));
    writeAll({'R', 'F', 'B', ' ', '0', '0', '3', '.', '0', '0', '8', '\n'});
    std::uint8_t count = 0;
    readAll(&count, 1);
    std::vector<std::uint8_t> types(count);
    readAll(types.data(), count);
    if (std::find(types.begin(), types.end(), 1) == types.end())
        die("the server asks for authentication");
    writeAll({1});
    std::uint8_t result[4];
    readAll(result, sizeof(result));
    if (result[0] || result[1] || result[2] || result[3])
        die("the server refused the connection");
    writeAll({1}); // shared
    std::uint8_t init[24];
    readAll(init, sizeof(init));
    std::vector<char> name(static_cast<std::size_t>(init[20]) << 24 | init[21] << 16 | init[22] << 8 |
                           init[23]);
    readAll(name.data(), name.size());
}

void sendPointer()
{
    writeAll({5, buttons, std::uint8_t(pointerX >> 8), std::uint8_t(pointerX), std::uint8_t(pointerY >> 8),
              std::uint8_t(pointerY)});
}

void sendKey(KeySym key, bool down)
{
    writeAll({4, std::uint8_t(down), 0, 0, std::uint8_t(key >> 24), std::uint8_t(key >> 16),
              std::uint8_t(key >> 8), std::uint8_t(key)});
}

KeySym keyNamed(const std::string &name)
{
    if (name == "ctrl")
        return XK_Control_L;
    if (name == "shift")
        return XK_Shift_L;
    if (name == "alt")
        return XK_Alt_L;
    const KeySym key = XStringToKeysym(name.c_str());
    if (key == NoSymbol)
        die("no key of that name");
    return key;
}

void typeChord(const std::string &chord)
{
    std::vector<KeySym> keys;
    for (std::size_t start = 0, plus = 0; plus != std::string::npos; start = plus + 1) {
        plus = chord.find('+', start);
        keys.push_back(keyNamed(chord.substr(start, plus - start)));
    }
    for (const KeySym key : keys)
        sendKey(key, true);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        sendKey(*key, false);
}

void setButton(int button, bool down)
{
    const auto bit = std::uint8_t(1 << (button - 1));
    buttons = down ? (buttons | bit) : (buttons & ~bit);
    sendPointer();
}

// Runs the step at args[i]; returns the index of the next one.
int runStep(char **args, int i, int count)
{
    const std::string step = args[i];
    const auto number = [&](int k) {
        if (i + k >= count)
            die("a step lacks its number");
        return std::atoi(args[i + k]);
    };
    if (step == "move") {
        pointerX = std::uint16_t(number(1));
        pointerY = std::uint16_t(number(2));
        sendPointer();
        return i + 3;
    }
    if (step == "down" || step == "up" || step == "click") {
        if (step != "up")
            setButton(number(1), true);
        if (step != "down")
            setButton(number(1), false);
        return i + 2;
    }
    if (step == "key" && i + 1 < count) {
        typeChord(args[i + 1]);
        return i + 2;
    }
    if (step == "sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(number(1)));
        return i + 2;
    }
    die("unknown step");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        die("usage: vnc_input SOCKET STEP...");
    connectTo(argv[1]);
    handshake();
    for (int i = 2; i < argc;)
        i = runStep(argv, i, argc);
    // The server acts on what it has read before it sees the connection close.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(server);
    return 0;
}
