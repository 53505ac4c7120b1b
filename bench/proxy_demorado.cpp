// A delaying relay for trying the program as from a distance, by hand:
//   build/bin/proxy_demorado <port of the server> <ms each way> [server address]
// prints the port it listens on (127.0.0.1); point the program's server at
// 127.0.0.1,<that port>. Each Enter prints the round trips and client
// chunks counted since the last one; end of input stops it.
#include "ProxyDemorado.h"
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <puerto del servidor> <ms de demora en cada sentido> [dirección del servidor]\n",
                     argv[0]);
        return 2;
    }
    const QString servidor = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("127.0.0.1");
    ProxyDemorado proxy(servidor, quint16(std::stoi(argv[1])));
    proxy.setDemora(std::stoi(argv[2]));
    std::printf("escucha en 127.0.0.1,%u (demora %d ms en cada sentido)\n", unsigned(proxy.puerto()), proxy.demora());
    std::fflush(stdout);
    std::string linea;
    while (std::getline(std::cin, linea)) {
        std::printf("idas y vueltas: %ld  mensajes del cliente: %ld  conexiones: %ld\n", proxy.idasYVueltas(),
                    proxy.mensajes(), proxy.conexiones());
        std::fflush(stdout);
        proxy.reinicia();
    }
    return 0;
}
