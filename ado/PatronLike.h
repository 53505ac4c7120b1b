#pragma once
#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

// A LIKE pattern as the server reads it, letters compared as ES_CI:
// % any run, _ one character, [abc], [a-c] and [^a-c] sets, an escape
// character; trailing blanks of pattern and value ignored.
class PatronLike {
public:
    PatronLike(const unsigned char *p, int n, int escape);

    bool coincide(const unsigned char *v, int n) const;
    // Whether it was compiled from that pattern and escape.
    bool es(const unsigned char *p, int n, int escape) const;

private:
    struct Elemento {
        enum Clase : uint8_t { Literal, Uno, Varios, Conjunto } clase;
        bool negado = false;
        uint64_t clave = 0;       // Literal
        int desde = 0, hasta = 0; // Conjunto: its ranges in rangos_
    };
    bool acepta(const Elemento &e, uint64_t c) const;

    QByteArray fuente_;
    int escape_ = -1;
    std::vector<Elemento> elementos_;
    std::vector<std::pair<uint64_t, uint64_t>> rangos_;
};
