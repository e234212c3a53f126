#pragma once
// Messages of the connection library that the shell's exception handler shows.

namespace Uconstsqtxglobal {
// The application server could not be reached or refused the connection.
inline constexpr const char *c_msg__SocketErro_10060 =
    "Não foi possível se comunicar com o servidor de aplicação: ele não respondeu ou recusou a conexão. "
    "Verifique se o servidor está ligado, se o serviço do banco de dados está em execução e se a rede "
    "deste computador alcança o servidor. O sistema será encerrado.";
// A web service of the installation could not be reached.
inline constexpr const char *c_msg__SocketErro_configuraWEB =
    "Não foi possível acessar o serviço web configurado para esta instalação. Verifique o endereço do "
    "serviço web nas configurações do sistema e se este computador tem acesso à internet.";
}
