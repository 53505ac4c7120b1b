#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The lookup request: a caller sets what to return, asks, and reads the
// chosen value back. The start-up gives it the connection and where the
// lookup masks live.
class Lib_ClsCons3 {
public:
    QString gConnString;
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;

    QString CampoDevuelto;
    QVariant ValorDevuelto;

    void ConsultaSearch(QString SQL, std::optional<QStringList> &CmpsDevueltos, QString &Clave,
                        QString &CampoBusqueda, QString &Where, QString &SentenciaOpcional, bool &TreeView,
                        QString &ValoresDefault);
};
