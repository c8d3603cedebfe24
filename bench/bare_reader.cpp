// The yardstick for the commands that draw nothing: a core application that reads one file and
// says how long it is, started the same way as `pochetto film show`.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile file(QCoreApplication::arguments().value(1));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    QTextStream(stdout) << file.readAll().size() << '\n';
    return 0;
}
