#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

// A test with a folder of its own for Ruler.ini.
class IniFolderTest : public ::testing::Test
{
protected:
    QString iniPath() const { return folder_.filePath(QStringLiteral("Ruler.ini")); }

    void writeIni(const QByteArray &text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The file's bytes; empty when there is no file.
    QByteArray readIni() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Root ignores permission bits, and only root may give a file to another user.
    static bool runningAsRoot() { return ::geteuid() == 0; }

    QTemporaryDir folder_;
};
