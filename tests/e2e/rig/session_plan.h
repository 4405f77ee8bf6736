// The command lines with which the built programs, or those in the folder that MURVEL_PROGRAMS names, run one
// session on this computer.
#pragma once

#include <filesystem>
#include <string_view>

#include <QRect>
#include <QString>

#include "tests/e2e/rig/child_process.h"

namespace murvel::test {

// "public_goods.smx" in the build's folder of examples, or in the folder that MURVEL_EXAMPLES names.
std::filesystem::path ExampleFile(std::string_view name);

// One that no Sorvane listens on. Channels are drawn at random, so that sessions can run side by side.
int FindFreeChannel();

struct SessionPlan {
    std::filesystem::path treatment;
    // Gets all of Sorvane's files. It must exist.
    std::filesystem::path dataFolder;
    int subjects = 1;
    int channel = FindFreeChannel();
    QStringList furtherMirrelOptions{};

    // Starts the treatment as soon as the subjects have connected.
    Command SorvaneCommand(const QRect& window) const;
    // In the treatment's folder, where its pictures are. Subjects count from 1.
    Command MirrelCommand(int subject) const;
};

// "pc01": the names sort like the subjects' numbers.
QString ClientName(int subject);

}  // namespace murvel::test
