// The command lines with which the built programs, or those in the folder that MURVEL_PROGRAMS names, run one
// session on this computer.
#pragma once

#include <filesystem>
#include <string_view>

#include <QRect>
#include <QString>

#include "tests/e2e/rig/child_process.h"
#include "tests/e2e/rig/network_namespace.h"

namespace murvel::test {

// "public_goods.smx" in the build's folder of examples, or in the folder that MURVEL_EXAMPLES names.
std::filesystem::path ExampleFile(std::string_view name);

// One that no Sorvane listens on. Channels are drawn at random, so that sessions can run side by side.
int FindFreeChannel();

struct SessionPlan {
    // Sorvane starts it as soon as the subjects have connected. With none, Sorvane waits for the
    // experimenter.
    std::filesystem::path treatment;
    // Gets all of Sorvane's files. It must exist.
    std::filesystem::path dataFolder;
    int subjects = 1;
    int channel = FindFreeChannel();
    QStringList furtherSorvaneOptions{};
    QStringList furtherMirrelOptions{};
    // Mirrel's working directory. Without one, the treatment's folder, where its pictures are.
    std::filesystem::path mirrelFolder{};
    // Without one, Mirrel reads it from "server.pmq", which Sorvane writes into the folder of its MIRRELDIR.
    QString serverAddress = "127.0.0.1";
    // Where the programs run. Without one, in this computer's own network.
    const NetworkNamespace* serverNetwork = nullptr;
    const NetworkNamespace* clientNetwork = nullptr;

    Command SorvaneCommand(const QRect& window) const;
    // Subjects count from 1.
    Command MirrelCommand(int subject) const;
};

// "pc01": the names sort like the subjects' numbers.
QString ClientName(int subject);

}  // namespace murvel::test
