#include "FuzzInputs.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Deterministic mutations of seed inputs: flipped, cut, repeated and inserted bytes.
QByteArray mutate(const QByteArray &seed, QRandomGenerator &random)
{
    QByteArray bytes = seed;
    const int edits = 1 + int(random.bounded(4));
    for (int i = 0; i < edits; ++i) {
        const int at = bytes.isEmpty() ? 0 : int(random.bounded(bytes.size()));
        switch (random.bounded(4)) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.truncate(at);
            break;
        case 2:
            bytes.insert(at, bytes.mid(at, 8));
            break;
        default:
            bytes.insert(at, char(random.bounded(256)));
        }
    }
    return bytes;
}

using Target = void (*)(const std::uint8_t *, std::size_t);

// LOFTWISE_FUZZ_ROUNDS multiplies the rounds for a longer run by hand.
void run(Target target, const QList<QByteArray> &seeds, int rounds)
{
    rounds *= qMax(1, qEnvironmentVariableIntValue("LOFTWISE_FUZZ_ROUNDS"));
    QRandomGenerator random(20261213);
    for (int i = 0; i < rounds; ++i) {
        const QByteArray input = mutate(seeds[i % seeds.size()], random);
        target(reinterpret_cast<const std::uint8_t *>(input.constData()),
               std::size_t(input.size()));
    }
}

} // namespace

TEST(FuzzSmoke, ExpressionTextsNeverCrash)
{
    run(fuzzinputs::expressionText,
        QList<QByteArray>{"F2 = 'one' and (F0 > 1 or F1 in [1, 2])",
                          "sum(T.F6[F2 like '%o%']) ^ 2 // c",
                          "IsNull(F1.F2) /* x */ or @Level >= 0", "count(T[F0 <> NULL])",
                          "distinct(DB.T.F2[F0 in [1, 2] or F2 = 'a]b'], False)"},
        3000);
}

TEST(FuzzSmoke, RecordStreamReadersNeverCrash)
{
    run(fuzzinputs::recordStream,
        QList<QByteArray>{
            QByteArray::fromHex("ffffffff00000000000100000000000003000000616263"),
            QByteArray::fromHex(
                "0026000000"
                "7b30633564333130382d623762392d346666652d613233332d6161313965366135666364307d"),
            QByteArray::fromHex("2a000000545651420100")},
        1500);
}
