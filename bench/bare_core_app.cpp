// The floor a command-line run of nettora-cli is measured against: a Qt
// program that makes its application object and ends. Timed side by side
// with a trivial call (nettora-cli income-tax --income 300000).
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
