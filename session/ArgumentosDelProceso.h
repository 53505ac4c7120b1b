#pragma once
#include <QByteArray>

// The process's own arguments, as the system shows them to every user of
// the machine (ps, /proc/PID/cmdline: the memory argv points into).
class ArgumentosDelProceso {
public:
    // Removes the value of every whole `clave` entry ("@Password=...;") from
    // argv[1] to argv[argc - 1], read as one line of arguments joined by
    // blanks, as the session reads it: the bytes up to the next ";" (or the
    // end), an entry that the shell split over several arguments too. The
    // entry's "=" and ";" stay; each argument is closed up over what went
    // and ends in zero bytes, so that nothing of the value is left behind.
    // The key is compared without regard to letter case.
    static void BorraValor(int argc, char **argv, const QByteArray &clave);
};
