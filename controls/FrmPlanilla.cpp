#include "FrmPlanilla.h"
#include "Csv.h"
#include "DialogoArchivo.h"
#include "Dialogs.h"
#include "Moneda.h"
#include "PaginasPlanilla.h"
#include "Utilidades.h"
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Sorted by value: numbers as numbers, amounts exactly, texts ignoring case.
QVariant claveDeOrden(const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    if (v.typeId() == qMetaTypeId<Moneda>())
        return QVariant::fromValue(qlonglong(v.value<Moneda>().diezmilesimos()));
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Short:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::QDate: case QMetaType::QDateTime:
        return v;
    default:
        return Utilidades::ValorTexto(v).toCaseFolded();
    }
}

bool alineaDerecha(const QVariant &v)
{
    return v.typeId() == qMetaTypeId<Moneda>() || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double ||
           v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Short;
}

// Amounts with their two decimals, as the suite shows money.
QString textoDe(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<Moneda>())
        return v.value<Moneda>().aTextoLocal(2);
    return Utilidades::ValorTexto(v);
}

} // namespace

FrmPlanilla::FrmPlanilla(const QString &titulo, const QStringList &columnas, const QVector<QVector<QVariant>> &filas,
                         Dialogs &dialogs, QWidget *padre)
    : QDialog(padre), columnas_(columnas), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FrmPlanilla"));
    setWindowTitle(titulo);
    modelo_ = new QStandardItemModel(int(filas.size()), int(columnas.size()), this);
    modelo_->setHorizontalHeaderLabels(columnas);
    for (int r = 0; r < filas.size(); ++r) {
        for (int c = 0; c < columnas.size() && c < filas[r].size(); ++c) {
            const QVariant &v = filas[r][c];
            auto *it = new QStandardItem(textoDe(v));
            it->setData(claveDeOrden(v), Qt::UserRole);
            it->setEditable(false);
            if (alineaDerecha(v))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            modelo_->setItem(r, c, it);
        }
    }
    orden_ = new QSortFilterProxyModel(this);
    orden_->setSourceModel(modelo_);
    orden_->setSortRole(Qt::UserRole);
    tabla_ = new QTableView(this);
    tabla_->setObjectName(QStringLiteral("tabla"));
    tabla_->setModel(orden_);
    tabla_->setSortingEnabled(true);
    tabla_->sortByColumn(-1, Qt::AscendingOrder); // the statement's own order first
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->verticalHeader()->hide();
    tabla_->verticalHeader()->setDefaultSectionSize(tabla_->fontMetrics().height() + 6);
    tabla_->horizontalHeader()->setStretchLastSection(true);
    tabla_->resizeColumnsToContents();

    auto *botones = new QDialogButtonBox(this);
    auto agrega = [&](const QString &texto, const char *nombre, auto accion) {
        QPushButton *b = botones->addButton(texto, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, accion);
    };
    agrega(QStringLiteral("&Exportar CSV..."), "cmdExportar", [this] { exportar(); });
    agrega(QStringLiteral("&Imprimir..."), "cmdImprimir", [this] { imprimir(); });
    agrega(QStringLiteral("Guardar &PDF..."), "cmdPdf", [this] { guardarPdf(); });
    QPushButton *cerrar = botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabla_);
    layout->addWidget(botones);
    resize(900, 500);
    tabla_->setFocus();
}

QList<QStringList> FrmPlanilla::filasMostradas() const
{
    QList<QStringList> filas;
    for (int r = 0; r < orden_->rowCount(); ++r) {
        QStringList fila;
        for (int c = 0; c < orden_->columnCount(); ++c)
            fila.append(orden_->index(r, c).data(Qt::DisplayRole).toString());
        filas.append(fila);
    }
    return filas;
}

bool FrmPlanilla::exportaCsv(const QString &archivo)
{
    const QChar separador = Csv::delLocale().separador;
    QString texto;
    auto linea = [&](const QStringList &campos) {
        QStringList partes;
        for (const QString &c : campos)
            partes.append(Csv::campo(c, separador));
        texto += Csv::registro(partes, separador);
    };
    linea(columnas_);
    for (const QStringList &f : filasMostradas())
        linea(f);
    QSaveFile f(archivo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(Csv::marcaUtf8()); // lets spreadsheets read the accents right
        f.write(texto.toUtf8());
        if (f.commit())
            return true;
    }
    dialogs_.MsgBox(QStringLiteral("No se pudo grabar el archivo ") + archivo + QStringLiteral(": ") + f.errorString(),
                    Msg::OkOnly | Msg::Critical, windowTitle());
    return false;
}

PaginasPlanilla FrmPlanilla::paginas() const
{
    // A column of amounts or numbers is aligned right on paper as on the screen.
    QList<bool> aDerecha;
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        bool derecha = false;
        for (int r = 0; r < modelo_->rowCount() && !derecha; ++r)
            if (const QStandardItem *it = modelo_->item(r, c))
                derecha = it->textAlignment().testFlag(Qt::AlignRight);
        aDerecha.append(derecha);
    }
    return PaginasPlanilla({empresa_, windowTitle(), QDate::currentDate()}, columnas_, filasMostradas(), aDerecha);
}

bool FrmPlanilla::guardaPdf(const QString &archivo)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(archivo);
    impresora.setPageOrientation(QPageLayout::Landscape); // the listing's many columns
    if (paginas().imprime(impresora) && QFile::exists(archivo))
        return true;
    dialogs_.MsgBox(QStringLiteral("No se pudo grabar el archivo ") + archivo, Msg::OkOnly | Msg::Critical,
                    windowTitle());
    return false;
}

QString FrmPlanilla::pideArchivo(const QString &titulo, const QString &filtro, const QString &sufijo)
{
    return DialogoArchivo::paraGrabar(this, titulo, filtro, sufijo);
}

void FrmPlanilla::exportar()
{
    const QString archivo =
        pideArchivo(QStringLiteral("Exportar a CSV"), QStringLiteral("Archivos CSV (*.csv)"), QStringLiteral("csv"));
    if (!archivo.isEmpty())
        exportaCsv(archivo);
}

void FrmPlanilla::imprimir()
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (!paginas().imprime(impresora))
        dialogs_.MsgBox(QStringLiteral("No se pudo imprimir la planilla."), Msg::OkOnly | Msg::Critical,
                        windowTitle());
}

void FrmPlanilla::guardarPdf()
{
    const QString archivo =
        pideArchivo(QStringLiteral("Guardar como PDF"), QStringLiteral("Archivos PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!archivo.isEmpty())
        guardaPdf(archivo);
}
