// The step runner: what each answer does with the failed step and the next.
#include "Dialogs.h"
#include "Pasos.h"
#include <gtest/gtest.h>

TEST(PasosTest, EachAnswerRepeatsGoesOnOrLeaves)
{
    const struct {
        int boton;
        bool sigue;
        int intentos;
    } casos[] = {{Msg::Retry, true, 3}, {Msg::Ignore, true, 1}, {Msg::Abort, false, 1}, {Msg::Cancel, false, 1},
                 {Msg::Ok, false, 1}};
    for (const auto &c : casos) {
        int preguntas = 0;
        Pasos pasos = Pasos::conDialogo([&](const AppError &) {
            ++preguntas;
            return c.boton;
        });
        // A step that fails twice, then works: only a retry sees it work.
        int intentos = 0;
        bool siguiente = false;
        const bool sigue = pasos.paso([&] {
            if (++intentos < 3 || c.boton != Msg::Retry)
                throw AppError(1, "falla");
        }) && pasos.paso([&] { siguiente = true; });
        EXPECT_EQ(sigue, c.sigue) << c.boton;
        EXPECT_EQ(siguiente, c.sigue) << c.boton;
        EXPECT_EQ(intentos, c.intentos) << c.boton;
        EXPECT_EQ(preguntas, c.boton == Msg::Retry ? 2 : 1) << c.boton;
    }
    // Silently: the failing step is skipped and the next one runs.
    bool siguiente = false;
    EXPECT_TRUE(Pasos::Silencioso().paso([] { throw std::runtime_error("x"); }));
    Pasos::Silencioso().paso([&] { siguiente = true; });
    EXPECT_TRUE(siguiente);
}
