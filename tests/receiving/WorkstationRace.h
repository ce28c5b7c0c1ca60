#pragma once
// Workstations as processes of their own on one database: each forked child opens its own connection and
// does its preparation (what a workstation does before the race: connect, read as its editor did), says it
// is ready, and all start together on one signal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vornu::test {

// The exit status of a workstation that failed in another way than the ones its test names.
constexpr int kOutroErro = 12;

// Workstations in forked children. `prepara(i)` runs in child i before it says it is ready and returns what
// it does once started; that returns the exit status. Child i starts `atraso * i` seconds after the start.
// Returns each child's exit status (kOutroErro when it did not end normally).
inline std::vector<int> CorridaDeEstacoes(int quantas, double atraso, const std::function<std::function<int()>(int)>& prepara) {
    int canal[2], prontos[2];
    if (pipe(canal) != 0 || pipe(prontos) != 0) return std::vector<int>(quantas, kOutroErro);
    std::vector<pid_t> filhos(quantas, -1);
    for (int i = 0; i < quantas; ++i) {
        filhos[i] = fork();
        if (filhos[i] == 0) {
            close(canal[1]);
            close(prontos[0]);
            int desfecho = kOutroErro;
            char c = 0;
            try {
                std::function<int()> passo = prepara(i);
                c = 1;
                if (write(prontos[1], &c, 1) != 1 || read(canal[0], &c, 1) != 1) _exit(kOutroErro);
                if (atraso > 0) std::this_thread::sleep_for(std::chrono::duration<double>(atraso * i));
                desfecho = passo();
            } catch (const std::exception& e) {
                fprintf(stderr, "workstation %d: %s\n", i, e.what());
                // One that failed before it was ready says so all the same: the test waits for it.
                if (c == 0 && write(prontos[1], &c, 1) != 1) _exit(kOutroErro);
            }
            _exit(desfecho);
        }
        char c = 0;
        // One at a time up to ready: what they do before the start is no part of the race.
        if (filhos[i] < 0 || read(prontos[0], &c, 1) != 1) ADD_FAILURE() << "workstation " << i << " not ready";
    }
    close(prontos[0]);
    close(prontos[1]);
    close(canal[0]);
    const std::string partida(static_cast<std::size_t>(quantas), '1');
    if (write(canal[1], partida.data(), partida.size()) != static_cast<ssize_t>(partida.size())) ADD_FAILURE() << "start";
    close(canal[1]);
    std::vector<int> desfechos(quantas, kOutroErro);
    for (int i = 0; i < quantas; ++i) {
        int status = 0;
        if (filhos[i] > 0 && waitpid(filhos[i], &status, 0) == filhos[i] && WIFEXITED(status))
            desfechos[i] = WEXITSTATUS(status);
    }
    return desfechos;
}

// One workstation in a forked child, made ready as above, killed (SIGKILL, as a power cut or the task
// manager ends it) `atraso` seconds after its start. Returns true when the kill found it still running,
// false when it had ended by then (its exit status in `desfecho`).
inline bool MataNoMeio(double atraso, const std::function<std::function<int()>()>& prepara, int& desfecho) {
    desfecho = kOutroErro;
    int canal[2], prontos[2];
    if (pipe(canal) != 0 || pipe(prontos) != 0) return false;
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[1]);
        close(prontos[0]);
        int d = kOutroErro;
        char c = 0;
        try {
            std::function<int()> passo = prepara();
            c = 1;
            if (write(prontos[1], &c, 1) != 1 || read(canal[0], &c, 1) != 1) _exit(kOutroErro);
            d = passo();
        } catch (const std::exception& e) {
            fprintf(stderr, "workstation: %s\n", e.what());
            if (c == 0 && write(prontos[1], &c, 1) != 1) _exit(kOutroErro);
        }
        _exit(d);
    }
    close(prontos[1]);
    close(canal[0]);
    char c = 0;
    if (filho < 0 || read(prontos[0], &c, 1) != 1) ADD_FAILURE() << "workstation not ready";
    close(prontos[0]);
    c = '1';
    if (write(canal[1], &c, 1) != 1) ADD_FAILURE() << "start";
    close(canal[1]);
    std::this_thread::sleep_for(std::chrono::duration<double>(atraso));
    if (filho > 0) kill(filho, SIGKILL);
    int status = 0;
    if (filho <= 0 || waitpid(filho, &status, 0) != filho) return false;
    if (WIFSIGNALED(status)) return true;
    if (WIFEXITED(status)) desfecho = WEXITSTATUS(status);
    return false;
}

} // namespace vornu::test
