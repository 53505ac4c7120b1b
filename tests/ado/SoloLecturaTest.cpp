// An embedded database the user cannot write is known as soon as it opens.
#include "AppError.h"
#include "ArchivoSoloLectura.h"
#include "BaseDePrueba.h"
#include "Connection.h"
#include "SoloEmbebida.h"
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ConexionSoloLectura, UnArchivoOUnaCarpetaQueNoSeEscribenSeSabenAlAbrir)
{
    SOLO_EMBEBIDA("los permisos del archivo de la base");
    // Each pass builds its own database, once with the file and once with its folder made
    // unwritable.
    for (const bool carpeta : {false, true}) {
        SCOPED_TRACE(carpeta ? "la carpeta" : "el archivo");
        BaseDePrueba base("CREATE TABLE T (C VARCHAR(5));");
        Connection cn;
        cn.Open(base.connString());
        // Opened first while still writable, so a later true can come only from the permissions.
        EXPECT_FALSE(cn.soloLectura());
        cn.Close();

        // Made unwritable only after the first Close; the same connection string is then opened
        // again.
        ArchivoSoloLectura soloLectura(carpeta ? base.carpeta() : base.archivo());
        if (!soloLectura.efectivo())
            GTEST_SKIP() << "este proceso escribe el archivo igual";
        cn.Open(base.connString());
        EXPECT_TRUE(cn.soloLectura());
        long n = 0;
        try {
            cn.Execute("INSERT INTO T VALUES ('1')", n);
            ADD_FAILURE() << "se grabó";
        } catch (const AppError &e) {
            // With the folder only the failed insert is required; its message is not compared.
            if (!carpeta)
                EXPECT_EQ(e.Description, Connection::TextoSoloLectura());
        }
        cn.Close();
    }
}
