/*
 * Shows a listing in a dialog. Each value becomes display text in a QStandardItemModel, with its
 * sort key kept in Qt::UserRole. A QSortFilterProxyModel sorts on that role, and export, printing
 * and PDF all read the rows in the proxy's order through filasMostradas. The window's width is
 * fitted to the screen with PaginasPlanilla::anchosQueCaben. Successful output is reported in the
 * status label; failures are reported through dialogs_.MsgBox.
 */
#include "FrmPlanilla.h"
#include "Csv.h"
#include "DialogoArchivo.h"
#include "Dialogs.h"
#include "Moneda.h"
#include "PaginasPlanilla.h"
#include "Twips.h"
#include "Utilidades.h"
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Sorted by value: numbers as numbers, amounts exactly, texts ignoring case.
QVariant claveDeOrden(const QVariant &v)
{
    // A null value gets an empty key.
    if (v.isNull())
        return QVariant();
    // Amounts sort by their integer count of ten-thousandths. As texts, "10,00" would come before
    // "9,50".
    if (v.typeId() == qMetaTypeId<Moneda>())
        return QVariant::fromValue(qlonglong(v.value<Moneda>().diezmilesimos()));
    // Numbers and dates keep their own value for the proxy to compare. Anything else is compared
    // as case-folded text, so "álvarez" and "Álvarez" get the same key.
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
    // The model is sized for every row and column. Where a row is short, the missing cells get no
    // item and stay blank; values past the last column are dropped.
    modelo_ = new QStandardItemModel(int(filas.size()), int(columnas.size()), this);
    modelo_->setHorizontalHeaderLabels(columnas);
    for (int r = 0; r < filas.size(); ++r) {
        for (int c = 0; c < columnas.size() && c < filas[r].size(); ++c) {
            const QVariant &v = filas[r][c];
            auto *it = new QStandardItem(textoDe(v));
            // The cell shows textoDe's text and sorts by the separate key.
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
    // The columns are sized to their contents before ajustaTamano reads their widths.
    tabla_->resizeColumnsToContents();

    auto *botones = new QDialogButtonBox(this);
    auto agrega = [&](const QString &texto, const char *nombre, auto accion) {
        QPushButton *b = botones->addButton(texto, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(nombre));
        // With autoDefault off, a focused command button does not become the default, so Enter
        // does not run it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, accion);
    };
    agrega(QStringLiteral("&Exportar CSV..."), "cmdExportar", [this] { exportar(); });
    agrega(QStringLiteral("&Imprimir..."), "cmdImprimir", [this] { imprimir(); });
    agrega(QStringLiteral("Guardar &PDF..."), "cmdPdf", [this] { guardarPdf(); });
    // The close button has the reject role, so it closes the dialog through rejected, and Escape
    // does the same.
    QPushButton *cerrar = botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("lblEstado"));
    // The status text can be selected, so the path of a written file can be copied.
    estado_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabla_);
    layout->addWidget(estado_);
    layout->addWidget(botones);
    // Runs after the layout is set, because it reads the layout's margins.
    ajustaTamano();
    tabla_->setFocus();
}

bool FrmPlanilla::columnaADerecha(int columna) const
{
    // A column counts as right-aligned when any of its cells holds an amount or a number.
    for (int r = 0; r < modelo_->rowCount(); ++r)
        if (const QStandardItem *it = modelo_->item(r, columna); it && it->textAlignment().testFlag(Qt::AlignRight))
            return true;
    return false;
}

void FrmPlanilla::ajustaTamano()
{
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1024 × 768 area is assumed.
    const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    // Beside the columns: the table's frame, its vertical scroll bar and the
    // window's margins; beside the window, room for the window manager's
    // frame.
    const QMargins margenes = layout()->contentsMargins();
    const int resto = 2 * tabla_->frameWidth() + tabla_->verticalScrollBar()->sizeHint().width() +
                      margenes.left() + margenes.right();
    // 480 twips are left for the window manager's frame.
    const int ancho = libre.width() - Twips::aPixeles(480);
    QHeaderView *cabecera = tabla_->horizontalHeader();
    QList<int> anchos;
    QList<bool> aDerecha;
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        anchos.append(cabecera->sectionSize(c));
        aDerecha.append(columnaADerecha(c));
    }
    // A text cut short keeps at least a letter or two and its ellipsis.
    const int minimo = fontMetrics().horizontalAdvance(QStringLiteral("MM…"));
    // The columns are fitted into the width that remains after the frame, scroll bar and margins.
    anchos = PaginasPlanilla::anchosQueCaben(anchos, aDerecha, minimo, ancho - resto);
    int columnas = 0;
    for (int c = 0; c < anchos.size(); ++c) {
        cabecera->resizeSection(c, anchos[c]);
        columnas += anchos[c];
    }
    // The width is at least 900 pixels and never more than the room left. Columns of 600 with a
    // rest of 40 give 900, and with 800 pixels of room, 800. The height is at most 500.
    resize(qMin(qMax(columnas + resto, 900), ancho), qMin(500, libre.height()));
}

void FrmPlanilla::informa(const QString &texto)
{
    estado_->setText(texto);
}

QList<QStringList> FrmPlanilla::filasMostradas() const
{
    QList<QStringList> filas;
    // Reads the proxy, so the rows follow the current sort; the texts are those shown in the
    // cells.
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
    // The column titles go first, as the first record.
    linea(columnas_);
    for (const QStringList &f : filasMostradas())
        linea(f);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(archivo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(Csv::marcaUtf8()); // lets spreadsheets read the accents right
        f.write(texto.toUtf8());
        if (f.commit()) {
            informa(QStringLiteral("Se exportó el listado a \"%1\".").arg(QDir::toNativeSeparators(archivo)));
            return true;
        }
    }
    // The status is cleared first, so an earlier success message does not stay beside the error.
    informa(QString());
    dialogs_.MsgBox(QStringLiteral("No se pudo grabar el archivo ") + archivo + QStringLiteral(": ") + f.errorString(),
                    Msg::OkOnly | Msg::Critical, windowTitle());
    return false;
}

PaginasPlanilla FrmPlanilla::paginas() const
{
    // A column of amounts or numbers is aligned right on paper as on the screen.
    QList<bool> aDerecha;
    for (int c = 0; c < modelo_->columnCount(); ++c)
        aDerecha.append(columnaADerecha(c));
    // The header shows the company, the window's title and today's date.
    return PaginasPlanilla({empresa_, windowTitle(), QDate::currentDate()}, columnas_, filasMostradas(), aDerecha);
}

bool FrmPlanilla::guardaPdf(const QString &archivo)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(archivo);
    impresora.setPageOrientation(QPageLayout::Landscape); // the listing's many columns
    // Success needs both a finished print and the file on disk.
    if (paginas().imprime(impresora) && QFile::exists(archivo)) {
        informa(QStringLiteral("Se guardó el listado en \"%1\".").arg(QDir::toNativeSeparators(archivo)));
        return true;
    }
    informa(QString());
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
    // A cancelled print dialog ends the command with no message.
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
