// SPDX-License-Identifier: GPL-3.0-or-later
#include "atlas/body_reader.h"

#include "toolkit/errors.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <sys/stat.h>

namespace {

// Parses a stream of records, each a name line followed by two integers, into table entries. Citac
// keeps one byte of lookahead: peek() fetches it, take() drops it, and the line and number readers
// are built on that pair. The overload taking a path opens the file and hands its stream to the
// overload that runs the record loop. Both empty the table first, so after an error it holds only
// records completed in this call.
constexpr int KONIEC = -1;
constexpr int CTRL_Z = 26;

// getc without taking the stream's lock each byte: POSIX names it getc_unlocked.
inline int nextByte(std::FILE* f) {
#ifdef _WIN32
    return _getc_nolock(f);
#else
    return getc_unlocked(f);
#endif
}

// Reads the file byte by byte. The data ends at the end of the file or at a Ctrl-Z.
class Citac {
public:
    explicit Citac(std::FILE* f) : f_(f) {}

    int peek() {
        if (koniec_)
            return KONIEC;
        // A negative dalsi_ means no byte is held. Until take() is called, repeated peeks return
        // the same byte without touching the stream.
        if (dalsi_ < 0) {
            const int c = nextByte(f_);
            if (c == EOF) {
                // EOF stands for both a read failure and the real end, so ferror has to tell them
                // apart.
                if (std::ferror(f_))
                    throw toolkit::InOutError(std::string("Disk read error"));
                koniec_ = true;
                return KONIEC;
            }
            if (c == CTRL_Z) {
                koniec_ = true;
                return KONIEC;
            }
            dalsi_ = c;
        }
        return dalsi_;
    }

    void take() { dalsi_ = -1; }
    bool ended() { return peek() == KONIEC; }

    // Every byte up to the end of the line; the line ends at CR, LF or CR LF.
    std::string readLine() {
        std::string line;
        for (int c = peek(); c != KONIEC && c != '\r' && c != '\n'; c = peek()) {
            line.push_back(static_cast<char>(c));
            take();
        }
        takeLineEnd();
        return line;
    }

    void skipLine() {
        for (int c = peek(); c != KONIEC && c != '\r' && c != '\n'; c = peek())
            take();
        takeLineEnd();
    }

    // A signed decimal 32-bit integer after any bytes below 33. Reads 0, and sets missing,
    // when the data ends first.
    std::int32_t readInt(bool& missing) {
        while (peek() != KONIEC && peek() < 33)
            take();
        // A sign or digit must follow here; the end of the data is reported through missing
        // instead of as an error.
        if (peek() == KONIEC) {
            missing = true;
            return 0;
        }
        missing = false;
        bool negative = false;
        if (peek() == '+' || peek() == '-') {
            negative = peek() == '-';
            take();
        }
        std::int64_t value = 0;
        int digits = 0;
        // One past INT32_MAX, so that the magnitude of INT32_MIN can be accumulated: "-2147483648"
        // is accepted, while "2147483648" is refused after the loop. Checking after each digit
        // also keeps value far from 64-bit overflow, however long the number.
        constexpr std::int64_t limit = std::int64_t{INT32_MAX} + 1;
        for (int c = peek(); c != KONIEC && c >= 33; c = peek()) {
            if (c < '0' || c > '9')
                invalid();
            value = value * 10 + (c - '0');
            if (value > limit)
                invalid();
            ++digits;
            take();
        }
        // A lone sign has no digits and is refused too.
        if (digits == 0 || (!negative && value == limit))
            invalid();
        return static_cast<std::int32_t>(negative ? -value : value);
    }

private:
    [[noreturn]] static void invalid() { throw toolkit::InOutError(std::string("Invalid input")); }

    void takeLineEnd() {
        const int c = peek();
        if (c == '\r') {
            take();
            // Takes CR LF as one line end. After a lone CR the peeked byte stays held and starts
            // the next line.
            if (peek() == '\n')
                take();
        } else if (c == '\n') {
            take();
        }
    }

    std::FILE* f_;
    int dalsi_ = -1;
    bool koniec_ = false;
};

const char* spravaPreChybu(int chyba) {
    switch (chyba) {
    case EACCES:
    case EPERM:
        return "Access denied";
    case EISDIR:
        return "Is a directory";
    default:
        return "File not found";
    }
}

} // namespace

bool NACITAJBODY(TTabulkaMiest& tabulka, std::FILE* vstup, toolkit::Canvas* C) {
    UVOLNI(tabulka);
    Citac citac(vstup);
    // Overwritten by every record, so after the loop it describes the last one. For "A", "1 2" and
    // an empty line, the second record gets an empty name, finds no number and makes the result
    // true.
    bool bezBodu = false;
    std::int32_t POCET = 0;
    while (!citac.ended()) {
        std::string nazov = citac.readLine();
        const std::int32_t x = citac.readInt(bezBodu);
        bool bezY = false;
        const std::int32_t y = citac.readInt(bezY);
        // readInt also skips line ends, so x and y may stand on separate lines; only the rest of
        // the line holding y is dropped.
        citac.skipLine();
        tabulka.push_back(std::make_unique<TMesto>(x, y, std::move(nazov), C));
        ++POCET;
    }
    return POCET > 0 && bezBodu;
}

bool NACITAJBODY(TTabulkaMiest& tabulka, const std::string& subor, toolkit::Canvas* C) {
    UVOLNI(tabulka);
    struct Zatvor {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Zatvor> vstup(std::fopen(subor.c_str(), "rb"));
    if (!vstup)
        throw toolkit::InOutError(std::string(spravaPreChybu(errno)));
    struct stat info {};
    // On POSIX systems fopen can open a directory for reading, so that case is caught here before
    // the first read.
    if (fstat(fileno(vstup.get()), &info) == 0 && S_ISDIR(info.st_mode))
        throw toolkit::InOutError(std::string(spravaPreChybu(EISDIR)));
    return NACITAJBODY(tabulka, vstup.get(), C);
}
