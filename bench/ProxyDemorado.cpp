/*
 * Relays each connection accepted on the loopback port to the server, holding every chunk for the
 * delay in its direction. The constructor starts a thread whose event loop owns the listening
 * socket and every relayed socket, while the caller's thread sets the delay and reads the
 * counters, all atomics. Each accepted connection gets one shared Enlace that the handlers of both
 * directions capture: its clock and each direction's last departure time. The destructor asks that
 * loop to quit and waits for the thread.
 */
#include "ProxyDemorado.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <stdexcept>

namespace {
// One direction of a connection: its chunks leave in order, each no sooner
// than its own arrival plus the delay.
struct Sentido {
    QTcpSocket *destino = nullptr;
    qint64 ultimaSalida = 0; // ms on the connection's clock
};

struct Enlace {
    QElapsedTimer reloj;
    Sentido haciaServidor, haciaCliente;
    bool hablaCliente = false; // the last chunk was the client's
};

void envia(Enlace &e, Sentido &s, QByteArray datos, int demora)
{
    const qint64 ahora = e.reloj.elapsed();
    // The max keeps chunks in order when the delay drops: with 100 ms, a chunk at t=10 leaves at
    // 110; with the delay then set to 0, a chunk at t=20 leaves at max(20, 110) = 110, not before
    // it.
    const qint64 salida = std::max(ahora + demora, s.ultimaSalida);
    s.ultimaSalida = salida;
    QTcpSocket *destino = s.destino;
    if (salida <= ahora) {
        destino->write(datos);
        return;
    }
    // The socket is the timer's context, so a socket already deleted drops its pending write.
    QTimer::singleShot(int(salida - ahora), Qt::PreciseTimer, destino,
                       [destino, datos = std::move(datos)] { destino->write(datos); });
}
} // namespace

ProxyDemorado::ProxyDemorado(const QString &servidor, quint16 puertoServidor)
    : servidor_(servidor), puertoServidor_(puertoServidor)
{
    // Blocks until the thread is listening (port known) or has failed, so puerto() is valid once
    // construction returns.
    std::atomic<int> listo{0};
    hilo_.reset(QThread::create([this, &listo] {
        QTcpServer escucha;
        if (!escucha.listen(QHostAddress::LocalHost, 0)) {
            listo = -1;
            return;
        }
        puerto_ = escucha.serverPort();
        QObject::connect(&escucha, &QTcpServer::newConnection, &escucha, [this, &escucha] { atiende(escucha); });
        QEventLoop bucle;
        // Published so the destructor can reach the loop from another thread.
        bucle_ = &bucle;
        listo = 1;
        bucle.exec();
        bucle_ = nullptr;
    }));
    hilo_->start();
    while (listo == 0)
        QThread::msleep(1);
    if (listo < 0)
        throw std::runtime_error("el proxy no pudo escuchar en 127.0.0.1");
}

ProxyDemorado::~ProxyDemorado()
{
    // Queued to the loop's own thread; a loop never started leaves nothing to quit.
    if (QEventLoop *b = bucle_.load())
        QMetaObject::invokeMethod(b, [b] { b->quit(); });
    hilo_->wait();
}

void ProxyDemorado::atiende(QTcpServer &escucha)
{
    while (QTcpSocket *cliente = escucha.nextPendingConnection()) {
        ++conexiones_;
        ++idasYVueltas_; // the handshake
        // Parented to the client socket, so deleting the client deletes it too.
        auto *servidor = new QTcpSocket(cliente);
        auto enlace = std::make_shared<Enlace>();
        enlace->reloj.start();
        enlace->haciaServidor.destino = servidor;
        enlace->haciaCliente.destino = cliente;
        // The client's first data leaves once the handshake is over.
        enlace->haciaServidor.ultimaSalida = 2 * qint64(demora_);
        cliente->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        servidor->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        servidor->connectToHost(servidor_, puertoServidor_);
        QObject::connect(cliente, &QTcpSocket::readyRead, servidor, [this, cliente, enlace] {
            QByteArray datos = cliente->readAll();
            if (datos.isEmpty())
                return;
            if (!enlace->hablaCliente)
                ++idasYVueltas_;
            enlace->hablaCliente = true;
            ++mensajes_;
            envia(*enlace, enlace->haciaServidor, std::move(datos), demora_);
        });
        QObject::connect(servidor, &QTcpSocket::readyRead, cliente, [this, servidor, enlace] {
            QByteArray datos = servidor->readAll();
            if (datos.isEmpty())
                return;
            enlace->hablaCliente = false;
            envia(*enlace, enlace->haciaCliente, std::move(datos), demora_);
        });
        // Either end closing closes the other, after what is on its way.
        auto cierra = [enlace](Sentido &s) {
            QTcpSocket *destino = s.destino;
            const qint64 espera = std::max<qint64>(0, s.ultimaSalida - enlace->reloj.elapsed());
            QTimer::singleShot(int(espera), destino, [destino] { destino->disconnectFromHost(); });
        };
        QObject::connect(cliente, &QTcpSocket::disconnected, servidor,
                         [enlace, cierra] { cierra(enlace->haciaServidor); });
        QObject::connect(servidor, &QTcpSocket::disconnected, cliente,
                         [enlace, cierra] { cierra(enlace->haciaCliente); });
        // The client socket, and the server one with it, is deleted only when both ends are
        // unconnected, by whichever end disconnects last.
        QObject::connect(cliente, &QTcpSocket::disconnected, cliente, [cliente, servidor] {
            if (servidor->state() == QAbstractSocket::UnconnectedState)
                cliente->deleteLater();
        });
        QObject::connect(servidor, &QTcpSocket::disconnected, cliente, [cliente] {
            if (cliente->state() == QAbstractSocket::UnconnectedState)
                cliente->deleteLater();
        });
    }
}
