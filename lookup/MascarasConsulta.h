#pragma once
#include <QByteArrayView>
#include <QString>
#include <optional>

// One lookup mask: the table, its columns separated by "|" and its filter.
// The name and the filter are cleaned of the fillers (characters 0 and
// 255) and trimmed; the columns are as stored.
struct MascaraConsulta {
    QString tabla;
    QString columnas;
    QString filtro;
};

// Reads the lookup-mask file "consultas.zqt" from its bytes: records of
// 1,202 single-byte characters (Latin-1) holding, at 100, the name (100
// characters), at 200 the columns (500) and at 700 the filter (500). Works
// on bytes only, so it can be fed anything.
class MascarasConsulta {
public:
    static constexpr qsizetype LargoRegistro = 1202;

    // The first whole record whose name, cleaned and trimmed, is `nombre`
    // trimmed (letter case ignored). A last record cut short is not read.
    static std::optional<MascaraConsulta> busca(QByteArrayView datos, const QString &nombre);
    // The fields of one whole record.
    static MascaraConsulta registro(QByteArrayView registro);
};
