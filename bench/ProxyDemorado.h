#pragma once
#include <QString>
#include <atomic>
#include <memory>

class QThread;
class QEventLoop;

// A TCP relay on 127.0.0.1 between the program and a database server, on a
// thread of its own, that holds each chunk of data for a set time in each
// direction (as a network at a distance would) and counts round trips: a
// chunk from the client after the server spoke (or first on a connection)
// begins one. A new connection costs a round trip too (the handshake), and
// its first data waits for it.
class ProxyDemorado {
public:
    ProxyDemorado(const QString &servidor, quint16 puertoServidor);
    ~ProxyDemorado();
    ProxyDemorado(const ProxyDemorado &) = delete;
    ProxyDemorado &operator=(const ProxyDemorado &) = delete;

    // The port it listens on (127.0.0.1 only).
    quint16 puerto() const { return puerto_; }
    // Milliseconds each chunk waits, in each direction.
    void setDemora(int ms) { demora_ = ms; }
    int demora() const { return demora_; }

    void reinicia()
    {
        idasYVueltas_ = 0;
        mensajes_ = 0;
        conexiones_ = 0;
    }
    long idasYVueltas() const { return idasYVueltas_; }
    long mensajes() const { return mensajes_; } // chunks from the client
    long conexiones() const { return conexiones_; }

private:
    void atiende(class QTcpServer &escucha);

    QString servidor_;
    quint16 puertoServidor_;
    quint16 puerto_ = 0;
    std::atomic<int> demora_{0};
    std::atomic<long> idasYVueltas_{0};
    std::atomic<long> mensajes_{0};
    std::atomic<long> conexiones_{0};
    std::unique_ptr<QThread> hilo_;
    std::atomic<QEventLoop *> bucle_{nullptr};
};
