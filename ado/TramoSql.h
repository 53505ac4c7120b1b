#pragma once
#include "PiezaSql.h"

#include <QLatin1StringView>

#include <initializer_list>
#include <utility>
#include <vector>

// The tokens of one statement, ini..fin, as the embedded dialect's rewrites
// read and change them.
class TramoSql {
public:
    TramoSql(QStringView s, std::vector<PiezaSql> &t, int ini, int fin) : s_(s), t_(t), ini_(ini), fin_(fin) {}

    // The statement as rewritten.
    QString texto() const;

protected:
    using Clase = PiezaSql::Clase;

    QStringView txt(int i) const { return s_.mid(t_[size_t(i)].ini, t_[size_t(i)].largo); }
    PiezaSql &pieza(int i) const { return t_[size_t(i)]; }
    bool es(int i, QLatin1StringView palabra) const
    {
        return i >= ini_ && i < fin_ && t_[size_t(i)].clase == Clase::Palabra
            && txt(i).compare(palabra, Qt::CaseInsensitive) == 0;
    }
    bool esAlguna(int i, std::initializer_list<QLatin1StringView> palabras) const
    {
        for (QLatin1StringView p : palabras)
            if (es(i, p))
                return true;
        return false;
    }
    bool signo(int i, char16_t c) const
    {
        return i >= ini_ && i < fin_ && t_[size_t(i)].clase == Clase::Signo && s_[t_[size_t(i)].ini] == c;
    }
    bool significativa(int i) const
    {
        const PiezaSql &p = t_[size_t(i)];
        return !p.borrada && p.clase != Clase::Blanco && p.clase != Clase::Comentario;
    }
    int sig(int i) const
    {
        for (++i; i < fin_; ++i)
            if (significativa(i))
                return i;
        return fin_;
    }
    int ant(int i) const
    {
        for (--i; i >= ini_; --i)
            if (significativa(i))
                return i;
        return ini_ - 1;
    }
    // Deletes tokens a..b, and a blank left doubled by it.
    void borra(int a, int b);
    // A word followed by a parenthesis that is no clause word: a function call.
    bool esFuncion(int i) const;
    // What only the server reads goes: the N of N'..', "dbo.", WITH (NOLOCK).
    void borrados(int i);
    // SELECT [DISTINCT|ALL] TOP n | TOP (n): a LIMIT at the end of that
    // SELECT, noted in `limites` (token, text) for the caller to place last.
    // A member of a compound gets a sub-query of its own, closed by `cierre`.
    void top(int i, std::vector<std::pair<int, QString>> &limites, QLatin1StringView cierre);
    // The comma that ends an argument of the call whose parenthesis opens at
    // `abre`, looking from `desde`; its closing parenthesis when none does.
    int comaSiguiente(int abre, int desde) const;
    // CONVERT(NVARCHAR(10), ...) -> CONVERT('NVARCHAR(10)', ...): the type or
    // date part reaches the function as a text.
    void primerArgumentoTexto(int abre);
    // DELETE * FROM t -> DELETE FROM t;  DELETE t WHERE -> DELETE FROM t WHERE.
    void borrar(int i);

    QStringView s_;
    std::vector<PiezaSql> &t_;
    int ini_;
    int fin_;
};
